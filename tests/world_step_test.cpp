#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "chain/chain_scene.h"
#include "core/guarded_step.h"
#include "core/physics.h"
#include "tests/float_bits.h"
#include "wobble/box_scene.h"

namespace elastica {
namespace {

using testing::Bits;

World FreshBox() {
  World world;
  SetDefaultParams(world.WorldParams);
  BuildBoxScene(world);
  return world;
}

World FreshChain() {
  World world;
  BuildChainScene(world);
  return world;
}

TEST(BoxStep, FirstThreeTicksMatchTheirBitPatterns) {
  struct Row {
    int tick;
    std::uint32_t topY, topVy, bottomY, bottomVy;  // masses 0 and 2, then 1 and 3
  };
  const std::vector<Row> rows = {
      {1, 0x3F8CCCCD, 0x3DCCCCCD, 0x42CA3333, 0x3DCCCCCD},
      {2, 0x3FA66667, 0x3E4CCCCD, 0x42CA9999, 0x3E4CCCCD},
      // The vertical sides now measure just under 100 and push apart.
      {3, 0x3FCCCCC0, 0x3E999966, 0x42CB3333, 0x3E9999CD},
  };
  World world = FreshBox();
  for (const Row& row : rows) {
    StepWorld(world, kBoxStep);
    SCOPED_TRACE(::testing::Message() << "after tick " << row.tick);
    for (SlotIndex i = 0; i < 4; ++i) {
      const PointMass& m = world.Masses[i];
      const bool top = i == 0 || i == 2;
      EXPECT_EQ(Bits(m.Position.y), top ? row.topY : row.bottomY) << "mass " << i;
      EXPECT_EQ(Bits(m.Velocity.y), top ? row.topVy : row.bottomVy) << "mass " << i;
      EXPECT_EQ(m.Position.x, i < 2 ? 1.0f : 101.0f);
      EXPECT_EQ(Bits(m.Velocity.x), 0u);
      EXPECT_EQ(Bits(m.Position.z), 0u);
      EXPECT_EQ(Bits(m.Velocity.z), 0u);
      EXPECT_EQ(m.Force, (Vector3{0, 0, 0}));
    }
  }
}

TEST(BoxStep, FirstTickVelocityDependsOnTheWeightOnlyThroughRounding) {
  struct Case {
    float weight;
    std::uint32_t velocityY;
  };
  // 0.1 x 3 and 1/3 each round to float, leaving one unit in the last place.
  const std::vector<Case> cases = {{3.0f, 0x3DCCCCCE}, {2.0f, 0x3DCCCCCD}, {0.5f, 0x3DCCCCCD}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Weight " << c.weight);
    World world;
    SetDefaultParams(world.WorldParams);
    world.WorldParams.Weight = c.weight;
    BuildBoxScene(world);
    StepWorld(world, kBoxStep);
    for (SlotIndex i = 0; i < 4; ++i) {
      EXPECT_EQ(Bits(world.Masses[i].Velocity.y), c.velocityY) << "mass " << i;
    }
  }
}

TEST(ChainStep, FirstTwoTicksAtRest) {
  World world = FreshChain();
  StepWorld(world, kChainStep);
  const float tick1Y[4] = {360.100006f, 320.100006f, 280.100006f, 240.100006f};
  for (SlotIndex i = 0; i < 4; ++i) {
    EXPECT_EQ(world.Masses[i].Position, (Vector3{300, tick1Y[i], 0})) << "mass " << i;
    EXPECT_EQ(world.Masses[i].Velocity, (Vector3{0, 0.100000001f, 0})) << "mass " << i;
  }

  StepWorld(world, kChainStep);
  // Spring 0 now measures 40.1000061 and pulls mass 3 back.
  for (SlotIndex i = 0; i < 3; ++i) {
    EXPECT_EQ(Bits(world.Masses[i].Velocity.y), Bits(0.200000003f)) << "mass " << i;
  }
  EXPECT_EQ(Bits(world.Masses[3].Velocity.y), Bits(0.159998775f));
  const PointMass& anchor = world.Masses[kChainAnchor];
  EXPECT_EQ(anchor.Position, (Vector3{300, 200, 0}));
  EXPECT_EQ(anchor.Velocity, (Vector3{0, 0, 0}));
  // Nothing reads or clears the anchor's accumulator.
  EXPECT_EQ(anchor.Force, (Vector3{0, 0.040001221f, 0}));
}

TEST(ChainStep, FramePushChangesEveryFreeVelocityByThePush) {
  World world = FreshChain();
  world.FramePush = {-0.6f, 0.3f, 0};
  StepWorld(world, kChainStep);
  for (SlotIndex i = 0; i < 4; ++i) {
    EXPECT_EQ(world.Masses[i].Velocity, (Vector3{-0.6f, 0.3f + 0.1f, 0})) << "mass " << i;
  }
  EXPECT_EQ(world.Masses[kChainAnchor].Position, (Vector3{300, 200, 0}));
}

TEST(IntegrateMass, TwoWallsInOneIntegration) {
  World world = FreshChain();
  PointMass mass{1.0f, {699, 499, 0}, {2, 2, 0}, {0, 0, 0}};
  // The right wall turns the velocity to (-1.2, 1.4), then the floor sees that.
  IntegrateMass(WallsOf(world.Walls), mass, nullptr);
  EXPECT_EQ(mass.Velocity, (Vector3{-0.840000033f, -0.840000033f, 0}));
  EXPECT_EQ(mass.Position, (Vector3{698.159973f, 498.160004f, 0}));
  EXPECT_EQ(mass.Force, (Vector3{0, 0, 0}));
}

TEST(IntegrateMass, DividesTheForceByTheMass) {
  World world = FreshChain();
  PointMass mass{4.0f, {100, 100, 0}, {1, 0, 0}, {2, -1, 0}};
  const Vector3 push{2, 2, 0};
  IntegrateMass(WallsOf(world.Walls), mass, &push);
  EXPECT_EQ(mass.Velocity, (Vector3{2, 0.25f, 0}));
  EXPECT_EQ(mass.Position, (Vector3{102, 100.25f, 0}));
}

// The falling square strikes the floor and the slant and ends wedged in the
// corner between the left wall and the slant's foot at (100, 500).
TEST(BoxStep, SquareSettlesInItsCorner) {
  World world = FreshBox();
  for (int tick = 0; tick < 6000; ++tick) {
    StepWorld(world, kBoxStep);
  }
  for (SlotIndex i = 0; i < 4; ++i) {
    const Vector3 p = world.Masses[i].Position;
    SCOPED_TRACE(::testing::Message() << "mass " << i << " at " << p.x << ", " << p.y);
    EXPECT_GE(p.x, 0.0f);
    EXPECT_GE(p.y, 0.0f);
    EXPECT_LE(p.y, 500.0f);
    EXPECT_LE(p.x + 1.2f * p.y, 700.0f);
    EXPECT_LT(VecLength(world.Masses[i].Velocity), 0.5f);
  }
  // Masses 1 and 3 are the lower two once it has settled.
  for (SlotIndex i : {SlotIndex(1), SlotIndex(3)}) {
    EXPECT_NEAR(world.Masses[i].Position.y, 500.0f, 2.0f) << "mass " << i << " on the floor";
  }
  const float left = std::min(world.Masses[1].Position.x, world.Masses[3].Position.x);
  const float right = std::max(world.Masses[1].Position.x, world.Masses[3].Position.x);
  EXPECT_NEAR(left, 0.0f, 2.0f) << "against the left wall";
  EXPECT_NEAR(right, 100.0f, 3.0f) << "against the slant's foot";
}

std::uint64_t HashMasses(const World& world) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  auto mix = [&](float f) {
    h ^= Bits(f);
    h *= 1099511628211ull;
  };
  for (SlotIndex i = 0; i < 5; ++i) {
    const PointMass& m = world.Masses[i];
    for (const Vector3& v : {m.Position, m.Velocity, m.Force}) {
      mix(v.x);
      mix(v.y);
      mix(v.z);
    }
  }
  return h;
}

// Pins every bit of long runs, so that no change to the arithmetic or its
// order slips through.
// Tick 89's step turns mass 1 (slot 1) at the floor and mass 3 at the
// slanted wall; a weightless mass in the same step runs it out of range,
// and the step undone tells of no contact, since none happened.
TEST(GuardedStep, TellsTheContactsOfAStepAndNoneOfOneUndone) {
  World world = FreshBox();
  for (int tick = 1; tick < 89; ++tick) StepWorld(world, kBoxStep);
  World kept = world;
  const StepOutcome taken = StepWorldOrUndo(kept, kBoxStep);
  EXPECT_FALSE(taken.undone);
  EXPECT_EQ(taken.contacts, WallContacts((1u << ContactBit(1, 2)) | (1u << ContactBit(3, 1))));

  World runaway = world;
  runaway.Masses[0].Mass = 0;
  World stepped = runaway;
  ASSERT_NE(StepWorld(stepped, kBoxStep), 0) << "the other masses' responses acted";
  const MassTable before = runaway.Masses;
  const StepOutcome undone = StepWorldOrUndo(runaway, kBoxStep);
  EXPECT_TRUE(undone.undone);
  EXPECT_EQ(undone.contacts, 0);
  EXPECT_EQ(runaway.Masses, before);
}

TEST(WorldStep, LongRunsAreBitForBitReproducible) {
  World box = FreshBox();
  World chain = FreshChain();
  for (int tick = 0; tick < 10000; ++tick) {
    StepWorld(box, kBoxStep);
    chain.FramePush = {tick % 200 == 0 ? 0.9f : 0.0f, 0, 0};
    StepWorld(chain, kChainStep);
  }
  EXPECT_EQ(HashMasses(box), 0x6E83B6283D74B02Dull);
  EXPECT_EQ(HashMasses(chain), 0x990C5C28EE704109ull);
}

}  // namespace
}  // namespace elastica
