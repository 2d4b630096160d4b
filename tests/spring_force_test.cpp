/*
 * Runs single springs over small mass tables and compares the resulting forces exactly, without a
 * tolerance. The cases cover the force and its opposite, adding to forces already present, and an
 * end outside the table. With rest length 40 and both factors 0.2, a length of 50 at rest gives 10
 * x 0.2 = 2 towards the other end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/physics.h"

namespace elastica {
namespace {

struct SpringCase {
  std::string name;
  Vector3 posA, velA, posB, velB;
  SlotIndex endB;  // 1, or 0 for a spring whose two ends name the same mass
  Vector3 forceA, forceB;
};

TEST(ApplySpring, AddsTheForceAndItsExactOpposite) {
  // clang-format off
  const std::vector<SpringCase> cases = {
      {"stretched at rest pulls together", {0, 0, 0}, {0, 0, 0}, {0, 50, 0}, {0, 0, 0}, 1,
       {0, 2, 0}, {0, -2, 0}},
      // damp is the float of 2 x 0.2 and s the float nearest 2.4.
      {"compressed and closing pushes apart", {0, 0, 0}, {1, 0, 0}, {30, 0, 0}, {-1, 0, 0}, 1,
       {-2.4000001f, 0, 0}, {2.4000001f, 0, 0}},
      {"ends at one point push nothing", {5, 5, 0}, {1, 0, 0}, {5, 5, 0}, {0, 3, 0}, 1,
       {0, 0, 0}, {0, 0, 0}},
      {"at rest length moving together", {0, 0, 0}, {3, -1, 0}, {40, 0, 0}, {3, -1, 0}, 1,
       {0, 0, 0}, {0, 0, 0}},
      {"both ends the same mass", {7, 9, 0}, {1, 1, 0}, {0, 0, 0}, {0, 0, 0}, 0, {0, 0, 0},
       {0, 0, 0}},
  };
  // clang-format on
  for (const SpringCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new table for each case, since ApplySpring adds to Force and would otherwise carry over
    // the previous case's result.
    MassTable masses;
    masses[0].Position = c.posA;
    masses[0].Velocity = c.velA;
    masses[1].Position = c.posB;
    masses[1].Velocity = c.velB;
    const Spring spring{0, c.endB, 0.2f, 0.2f, 40.0f};
    ApplySpring(masses, spring);
    EXPECT_EQ(masses[0].Force, c.forceA);
    // When endB is 0 the spring does not name mass 1, so this checks that a bystander is left
    // alone.
    EXPECT_EQ(masses[1].Force, c.forceB);
    EXPECT_EQ(masses[0].Position, c.posA) << "a spring moves nothing";
    EXPECT_EQ(masses[0].Velocity, c.velA);
  }
}

TEST(ApplySpring, AddsIntoTheForcesAlreadyThere) {
  MassTable masses;
  masses[0].Position = {0, 0, 0};
  masses[1].Position = {0, 50, 0};
  masses[0].Force = {1, 0.5f, 0};
  masses[1].Force = {-1, 0.25f, 0};
  // The spring adds 2 and -2 in y: 0.5 + 2 = 2.5 and 0.25 - 2 = -1.75, while x keeps its 1 and -1.
  ApplySpring(masses, Spring{0, 1, 0.2f, 0.2f, 40.0f});
  EXPECT_EQ(masses[0].Force, (Vector3{1, 2.5f, 0}));
  EXPECT_EQ(masses[1].Force, (Vector3{-1, -1.75f, 0}));
}

TEST(ApplySpring, RefusesAnEndOutsideTheTable) {
  MassTable masses;
  EXPECT_THROW(ApplySpring(masses, Spring{0, 11, 0.2f, 0.2f, 40.0f}), std::out_of_range);
}

}  // namespace
}  // namespace elastica
