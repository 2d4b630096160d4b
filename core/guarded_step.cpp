#include "core/guarded_step.h"

#include <cmath>

namespace elastica {

namespace {

bool IsFinite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

bool StepWorldOrUndo(World& world, const StepForm& form) {
  const MassTable before = world.Masses;
  StepWorld(world, form);
  for (SlotIndex i = 0; i < kFreeMasses; ++i) {
    const PointMass& m = world.Masses[i];
    if (!IsFinite(m.Position) || !IsFinite(m.Velocity)) {
      world.Masses = before;
      return true;
    }
  }
  return false;
}

}  // namespace elastica
