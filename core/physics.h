// Forces, wall responses and the world step.
#pragma once

#include "core/world.h"

namespace elastica {

// Adds the force of one spring to the Force of its two end masses: first to
// EndA, then the exact opposite to EndB.
void ApplySpring(MassTable& masses, const Spring& spring);

// Turns the mass's velocity if its current velocity would carry it to the
// other side of the wall's line (as the rounded side test judges it).
void CollideWall(const Wall& wall, PointMass& mass);

// One tick of one free mass: velocity from force (plus push, when given),
// walls 0 to 3 in order, position from velocity, force cleared.
void IntegrateMass(const WallTable& walls, PointMass& mass, const Vector3* push);

// What differs between the two programs' world steps.
struct StepForm {
  bool gravityTimesMass;  // Gravity × Mass (box) or a constant of 0.1 (chain)
  SlotIndex springsInUse;
  bool framePush;  // FramePush added to the force before the division
};

inline constexpr StepForm kBoxStep{true, 6, false};
inline constexpr StepForm kChainStep{false, 4, true};

// Gravity on the free masses, every spring in use in slot order, then the
// integration of masses 0 to 3.
void StepWorld(World& world, const StepForm& form);

}  // namespace elastica
