/*
 * Builds the box and chain scenes and compares the resulting worlds, slot by slot, with layouts
 * written out by hand. The box takes its masses, stiffnesses and wall values from the world's
 * parameters, so those are set before it is built; the chain is built without them. Both scenes
 * are also built twice, to show that a build depends on nothing an earlier one left, except the
 * velocities that the box keeps.
 */
#include <gtest/gtest.h>

#include "chain/chain_scene.h"
#include "core/physics.h"
#include "wobble/box_scene.h"

namespace elastica {
namespace {

World BuiltBox() {
  World world;
  SetDefaultParams(world.WorldParams);
  BuildBoxScene(world);
  return world;
}

World BuiltChain() {
  World world;
  BuildChainScene(world);
  return world;
}

// Compares floats exactly, so a rest length must be the very value VecDistance gives for the two
// ends, not one merely close to it.
void ExpectEverySpringAtRest(const World& world, SlotIndex springs) {
  for (SlotIndex s = 0; s < springs; ++s) {
    const Spring& spring = world.Springs[s];
    EXPECT_EQ(VecDistance(world.Masses[spring.EndA].Position, world.Masses[spring.EndB].Position),
              spring.RestLength)
        << "spring " << s;
  }
}

TEST(BoxScene, DefaultsAndLayout) {
  const World world = BuiltBox();
  EXPECT_EQ(world.WorldParams, (Params{1.0f, 0.7f, 0.8f, 0.2f, 0.2f, 100.0f, 0.1f}));

  const Vector3 corners[4] = {{1, 1, 0}, {1, 101, 0}, {101, 1, 0}, {101, 101, 0}};
  for (SlotIndex i = 0; i < 4; ++i) {
    EXPECT_EQ(world.Masses[i], (PointMass{1.0f, corners[i], {0, 0, 0}, {0, 0, 0}}));
  }
  const SlotIndex ends[6][2] = {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {1, 3}, {0, 3}};
  for (SlotIndex s = 0; s < 6; ++s) {
    // Springs 1 and 5 are the diagonals: from (1, 101) to (101, 1) is sqrt(100 * 100 + 100 * 100),
    // here as the nearest float. The other four are sides of 100.
    const float rest = (s == 1 || s == 5) ? 141.42135620117188f : 100.0f;
    EXPECT_EQ(world.Springs[s], (Spring{ends[s][0], ends[s][1], 0.2f, 0.2f, rest})) << s;
  }
  const Vector3 lines[4][2] = {{{0, 0, 0}, {700, 0, 0}},
                               {{700, 0, 0}, {100, 500, 0}},
                               {{700, 500, 0}, {0, 500, 0}},
                               {{0, 500, 0}, {0, 0, 0}}};
  for (SlotIndex w = 0; w < 4; ++w) {
    EXPECT_EQ(world.Walls[w], (Wall{lines[w][0], lines[w][1], 0.7f, 0.8f})) << w;
  }
  ExpectEverySpringAtRest(world, 6);

  for (SlotIndex i = 4; i < MassTable::kCapacity; ++i) EXPECT_EQ(world.Masses[i], PointMass{});
  EXPECT_EQ(world.Walls[4], Wall{});
}

TEST(BoxScene, RebuildResetsPlacesAndParametersButKeepsVelocities) {
  World world = BuiltBox();
  for (int tick = 0; tick < 300; ++tick) StepWorld(world, kBoxStep);
  // Kept from before the rebuild, as the source of the velocities expected after it.
  World moved = world;
  world.WorldParams.Weight = 2.5f;
  world.WorldParams.SpringK = 0.3f;
  world.WorldParams.Bounce = -1.0f;
  BuildBoxScene(world);

  World expected = BuiltBox();
  // Starting from a fresh box, only what follows the changed parameters is altered, so positions,
  // forces and rest lengths must all return to their first values.
  expected.WorldParams = world.WorldParams;
  for (SlotIndex i = 0; i < 4; ++i) {
    expected.Masses[i].Mass = 2.5f;
    expected.Masses[i].Velocity = moved.Masses[i].Velocity;
    // A velocity of zero would make the check that velocities survive pass for nothing.
    EXPECT_NE(moved.Masses[i].Velocity, (Vector3{0, 0, 0}));
  }
  for (SlotIndex s = 0; s < 6; ++s) expected.Springs[s].Stiffness = 0.3f;
  for (SlotIndex w = 0; w < 4; ++w) expected.Walls[w].Bounce = -1.0f;
  EXPECT_EQ(world, expected);

  BuildBoxScene(world);
  EXPECT_EQ(world, expected) << "two builds leave what one leaves";
}

TEST(ChainScene, Layout) {
  const World world = BuiltChain();
  for (SlotIndex i = 0; i < 4; ++i) {
    // Slot 0 is lowest, at y = 360, and slot 3 is at 240, 40 below the anchor at 200, so each link
    // is 40 long at rest.
    EXPECT_EQ(world.Masses[i],
              (PointMass{1.0f, {300, 360.0f - 40.0f * i, 0}, {0, 0, 0}, {0, 0, 0}}));
  }
  EXPECT_EQ(world.Masses[kChainAnchor], (PointMass{0.0f, {300, 200, 0}, {0, 0, 0}, {0, 0, 0}}));
  const SlotIndex ends[4][2] = {{4, 3}, {3, 2}, {2, 1}, {1, 0}};
  for (SlotIndex s = 0; s < 4; ++s) {
    EXPECT_EQ(world.Springs[s], (Spring{ends[s][0], ends[s][1], 0.2f, 0.2f, 40.0f})) << s;
  }
  const Vector3 lines[4][2] = {{{0, 0, 0}, {700, 0, 0}},
                               {{700, 0, 0}, {700, 500, 0}},
                               {{700, 500, 0}, {0, 500, 0}},
                               {{0, 500, 0}, {0, 0, 0}}};
  for (SlotIndex w = 0; w < 4; ++w) {
    EXPECT_EQ(world.Walls[w], (Wall{lines[w][0], lines[w][1], 0.7f, 0.6f})) << w;
  }
  ExpectEverySpringAtRest(world, 4);

  for (SlotIndex i = 5; i < MassTable::kCapacity; ++i) EXPECT_EQ(world.Masses[i], PointMass{});
  EXPECT_EQ(world.Springs[4], Spring{});
  EXPECT_EQ(world.Springs[5], Spring{});
  EXPECT_EQ(world.Walls[4], Wall{});
  // Building the chain leaves the parameters untouched.
  EXPECT_EQ(world.WorldParams, Params{});
  EXPECT_EQ(world.FramePush, (Vector3{0, 0, 0}));

  World twice = world;
  BuildChainScene(twice);
  EXPECT_EQ(twice, world) << "two builds leave what one leaves";
}

}  // namespace
}  // namespace elastica
