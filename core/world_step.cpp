#include "core/physics.h"

namespace elastica {

WallHits IntegrateMass(const WallsInStep& walls, PointMass& mass, const Vector3* push) {
  const float inv = 1.0f / mass.Mass;
  const Vector3 force = push != nullptr ? VecAdd(mass.Force, *push) : mass.Force;
  mass.Velocity = VecAdd(mass.Velocity, VecScale(force, inv));
  // Each wall sees the velocity the previous one left, and all of them the
  // same, still unmoved position.
  WallHits hits = 0;
  for (SlotIndex w = 0; w < kWallsInUse; ++w) {
    const WallInStep& wall = walls[std::size_t(w)];
    if (CollideWall(wall.wall, wall.direction, mass)) hits |= WallHits(1u << unsigned(w));
  }
  mass.Position = VecAdd(mass.Position, mass.Velocity);
  mass.Force = VecMake(0.0f, 0.0f, 0.0f);
  return hits;
}

WallContacts StepWorld(World& world, const StepForm& form) {
  MassTable& masses = world.Masses;

  // Gravity × Mass + old force is one expression, rounded once; the double
  // product of two floats is exact.
  for (SlotIndex i = 0; i < kFreeMasses; ++i) {
    PointMass& m = masses[i];
    m.Force.y = float(double(m.Force.y) + GravityPull(world, form, m));
  }

  // Slot order matters at the last bit: the additions into Force round one by one.
  for (SlotIndex s = 0; s < form.springsInUse; ++s) {
    ApplySpring(masses, world.Springs[s]);
  }

  // Every force is complete before the first mass moves, and each
  // integration touches only its own mass.
  const WallsInStep walls = WallsOf(world.Walls);
  const Vector3* push = form.framePush ? &world.FramePush : nullptr;
  WallContacts contacts = 0;
  for (SlotIndex i = 0; i < kFreeMasses; ++i) {
    const auto hits = unsigned(IntegrateMass(walls, masses[i], push));
    contacts |= WallContacts(hits << unsigned(ContactBit(i, 0)));
  }
  return contacts;
}

}  // namespace elastica
