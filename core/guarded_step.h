// The world step, undone when it leaves the finite range.
#pragma once

#include "core/physics.h"

namespace elastica {

// What a step did: whether it was undone, and the wall responses that
// acted in it (none in a step undone, which did not happen).
struct StepOutcome {
  bool undone = false;
  WallContacts contacts = 0;
};

// Runs StepWorld; if any Position or Velocity component of a free mass is then
// not finite (a Mass of 0, or parameters that make the motion run away), the
// whole Masses table returns to its state before the step, so the world can
// still be recovered.
StepOutcome StepWorldOrUndo(World& world, const StepForm& form);

// Whether every Position and Velocity component of masses 0 to 3 is finite.
bool FreeMassesFinite(const MassTable& masses);

}  // namespace elastica
