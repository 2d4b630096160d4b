// The world's energies, worked by hand for a few states: each sum in
// binary64 from the world's floats, in slot order.
#include "core/energy.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "chain/chain_scene.h"
#include "core/physics.h"
#include "wobble/box_scene.h"

namespace elastica {
namespace {

// Four masses of 2 at rest on the floor, a gravity of 0.5 (a pull of 1 on
// each), and springs of no length: nothing in any energy.
World Floor() {
  World world{};
  world.WorldParams.Gravity = 0.5f;
  for (SlotIndex i = 0; i < kFreeMasses; ++i) {
    world.Masses[i].Mass = 2.0f;
    world.Masses[i].Position = VecMake(float(100 * i), 500.0f, 0.0f);
  }
  return world;
}

TEST(Energy, HandWorkedStates) {
  struct Case {
    const char* name;
    World world;
    StepForm form;
    Energies expected;
  };
  // A mass falling freely: 0.5 * 2 * (3 * 3 + 4 * 4) = 25 in motion, and
  // 1 * (500 - 300) = 200 above the floor.
  World falling = Floor();
  falling.Masses[0].Position.y = 300.0f;
  falling.Masses[0].Velocity = VecMake(3.0f, 4.0f, 0.0f);
  // A spring from mass 0 at (0, 500) to mass 1 at (30, 540): 50 long, 10
  // past its rest length of 40: 0.5 * 0.25 * 10 * 10 = 12.5; mass 1 is 40
  // below the floor, -40.
  World stretched = Floor();
  stretched.Masses[0].Position = VecMake(0.0f, 500.0f, 0.0f);
  stretched.Masses[1].Position = VecMake(30.0f, 540.0f, 0.0f);
  stretched.Springs[0] = {
      .EndA = 0, .EndB = 1, .Stiffness = 0.25f, .Damping = 0.0f, .RestLength = 40.0f};
  // The chain at its start: its springs at their rest length, at rest, its
  // masses at 360, 320, 280 and 240 under a pull of 0.1: 0.1 * 140 + 0.1 *
  // 180 + 0.1 * 220 + 0.1 * 260, each product rounding to its whole number
  // (the error of 0.1's binary64 is under half their last place), 80.
  World chain{};
  BuildChainScene(chain);
  const Case cases[] = {
      {"at rest on the floor", Floor(), kBoxStep, {0, 0, 0, 0}},
      {"falling", falling, kBoxStep, {25, 200, 0, 225}},
      {"stretched", stretched, kBoxStep, {0, -40, 12.5, -27.5}},
      {"the chain at its start", chain, kChainStep, {0, 80, 0, 80}},
  };
  for (const Case& c : cases) {
    const Energies e = WorldEnergies(c.world, c.form);
    EXPECT_EQ(e.kinetic, c.expected.kinetic) << c.name;
    EXPECT_EQ(e.gravity, c.expected.gravity) << c.name;
    EXPECT_EQ(e.springs, c.expected.springs) << c.name;
    EXPECT_EQ(e.total, c.expected.total) << c.name;
  }
}

// Past the float range: a mass of infinity at rest has infinity times 0 in
// motion, a NaN whose sign the processor would choose; it reads as one NaN,
// its sign bit clear, everywhere.
TEST(Energy, ANaNIsTheSameNaNOnEveryProcessor) {
  World world = Floor();
  world.Masses[2].Mass = std::numeric_limits<float>::infinity();
  const Energies e = WorldEnergies(world, kBoxStep);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(e.kinetic), 0x7FF8000000000000u);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(e.total), 0x7FF8000000000000u);
}

// Damping and the walls only take energy away: the box left alone loses it
// from its start to its rest, and never reckons it from anything but the
// world (reckoning it changes no bit of a step).
TEST(Energy, TheBoxLeftAloneLosesItsEnergy) {
  World world{};
  SetDefaultParams(world.WorldParams);
  BuildBoxScene(world);
  const double start = WorldEnergies(world, kBoxStep).total;
  World untouched = world;
  for (int tick = 0; tick < 6000; ++tick) {
    StepWorld(world, kBoxStep);
    (void)WorldEnergies(world, kBoxStep);
    StepWorld(untouched, kBoxStep);
  }
  EXPECT_EQ(world, untouched);
  EXPECT_LT(WorldEnergies(world, kBoxStep).total, start);
}

}  // namespace
}  // namespace elastica
