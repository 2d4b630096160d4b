// Forces, wall responses and the world step.
#pragma once

#include <array>
#include <cstdint>

#include "core/world.h"

namespace elastica {

// Adds the force of one spring to the Force of its two end masses: first to
// EndA, then the exact opposite to EndB.
void ApplySpring(MassTable& masses, const Spring& spring);

// A wall's unit direction, VecNormalize(End - Start): what the wall response
// needs of a wall beyond its table entry.
Vector3 WallDirection(const Wall& wall);

// Walls 0 to 3 as a step meets them, each with its direction. The walls
// never move during a step, so a step reads them from the table and works
// out their directions once for all its masses.
struct WallInStep {
  Wall wall;
  Vector3 direction;
};
using WallsInStep = std::array<WallInStep, kWallsInUse>;
WallsInStep WallsOf(const WallTable& walls);

// Turns the mass's velocity if its current velocity would carry it to the
// other side of the wall's line (as the rounded side test judges it); d is
// the wall's direction. Returns whether it turned it.
bool CollideWall(const Wall& wall, Vector3 d, PointMass& mass);

// The wall responses that acted in a step: bit wall for one mass, and bit
// mass * kWallsInUse + wall for the world, masses and walls counted from 0.
using WallHits = std::uint8_t;
using WallContacts = std::uint16_t;
inline constexpr int ContactBit(SlotIndex mass, SlotIndex wall) {
  return int(mass) * int(kWallsInUse) + int(wall);
}

// One tick of one free mass: velocity from force (plus push, when given),
// walls 0 to 3 in order, position from velocity, force cleared. Returns
// the walls whose response acted.
WallHits IntegrateMass(const WallsInStep& walls, PointMass& mass, const Vector3* push);

// What differs between the two programs' world steps.
struct StepForm {
  bool gravityTimesMass;  // Gravity × Mass (box) or a constant of 0.1 (chain)
  SlotIndex springsInUse;
  bool framePush;  // FramePush added to the force before the division
};

inline constexpr StepForm kBoxStep{.gravityTimesMass = true, .springsInUse = 6, .framePush = false};
inline constexpr StepForm kChainStep{
    .gravityTimesMass = false, .springsInUse = 4, .framePush = true};

// The downward force a step adds to a free mass: Gravity × Mass in the
// box (the double product of two floats, exact), the chain's double
// constant 0.1 in the chain.
inline constexpr double kChainGravity = 0.1;
inline double GravityPull(const World& world, const StepForm& form, const PointMass& mass) {
  return form.gravityTimesMass ? double(world.WorldParams.Gravity) * double(mass.Mass)
                               : kChainGravity;
}

// Gravity on the free masses, every spring in use in slot order, then
// IntegrateMass for masses 0 to 3. Returns the wall responses that acted.
WallContacts StepWorld(World& world, const StepForm& form);

}  // namespace elastica
