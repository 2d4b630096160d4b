#include "core/guarded_step.h"

#include <cmath>

namespace elastica {

namespace {

bool IsFinite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

bool FreeMassesFinite(const MassTable& masses) {
  for (SlotIndex i = 0; i < kFreeMasses; ++i) {
    if (!IsFinite(masses[i].Position) || !IsFinite(masses[i].Velocity)) return false;
  }
  return true;
}

StepOutcome StepWorldOrUndo(World& world, const StepForm& form) {
  const MassTable before = world.Masses;
  const WallContacts contacts = StepWorld(world, form);
  if (FreeMassesFinite(world.Masses)) return {.undone = false, .contacts = contacts};
  world.Masses = before;
  return {.undone = true, .contacts = 0};
}

}  // namespace elastica
