#include <array>

#include "core/physics.h"
#include "core/wall_direction.h"

namespace elastica {

namespace {

// The chain's gravity is a double constant, added to the float force and
// rounded once.
constexpr double kChainGravity = 0.1;

using WallDirections = std::array<Vector3, kWallsInUse>;

WallDirections DirectionsOf(const WallTable& walls) {
  WallDirections d;
  for (SlotIndex w = 0; w < kWallsInUse; ++w) {
    d[std::size_t(w)] = WallDirection(walls[w]);
  }
  return d;
}

// Velocity from force, plus the push when there is one.
void Accelerate(PointMass& mass, const Vector3* push) {
  const float inv = 1.0f / mass.Mass;
  const Vector3 force = push != nullptr ? VecAdd(mass.Force, *push) : mass.Force;
  mass.Velocity = VecAdd(mass.Velocity, VecScale(force, inv));
}

// Position from the velocity the walls left; the force is used up.
void Move(PointMass& mass) {
  mass.Position = VecAdd(mass.Position, mass.Velocity);
  mass.Force = VecMake(0.0f, 0.0f, 0.0f);
}

}  // namespace

void IntegrateMass(const WallTable& walls, PointMass& mass, const Vector3* push) {
  const WallDirections directions = DirectionsOf(walls);
  Accelerate(mass, push);
  // Each wall sees the velocity the previous one left, and all of them the
  // same, still unmoved position.
  for (SlotIndex w = 0; w < kWallsInUse; ++w) {
    CollideWall(walls[w], directions[std::size_t(w)], mass);
  }
  Move(mass);
}

void StepWorld(World& world, const StepForm& form) {
  MassTable& masses = world.Masses;

  // Gravity × Mass + old force is one expression, rounded once; the double
  // product of two floats is exact.
  for (SlotIndex i = 0; i < kFreeMasses; ++i) {
    PointMass& m = masses[i];
    const double pull =
        form.gravityTimesMass ? double(world.WorldParams.Gravity) * double(m.Mass) : kChainGravity;
    m.Force.y = float(double(m.Force.y) + pull);
  }

  // Slot order matters at the last bit: the additions into Force round one by one.
  for (SlotIndex s = 0; s < form.springsInUse; ++s) {
    ApplySpring(masses, world.Springs[s]);
  }

  // IntegrateMass for each free mass, taken wall by wall: the walls do not
  // move during a step and the masses do not act on one another while they
  // move, so every mass still meets walls 0 to 3 in order, each with the
  // velocity the previous wall left and its own, still unmoved position.
  // One wall's direction and start then serve four masses in a row.
  const WallDirections directions = DirectionsOf(world.Walls);
  const Vector3* push = form.framePush ? &world.FramePush : nullptr;
  for (SlotIndex i = 0; i < kFreeMasses; ++i) {
    Accelerate(masses[i], push);
  }
  for (SlotIndex w = 0; w < kWallsInUse; ++w) {
    for (SlotIndex i = 0; i < kFreeMasses; ++i) {
      CollideWall(world.Walls[w], directions[std::size_t(w)], masses[i]);
    }
  }
  for (SlotIndex i = 0; i < kFreeMasses; ++i) {
    Move(masses[i]);
  }
}

}  // namespace elastica
