/*
 * Checks when a wall acts on a mass and what velocity it leaves. Each table row goes through
 * CollideWall with the direction from WallDirection, and the return value, velocity and position
 * are compared. The mass at x = -900 is still turned, so a wall acts beyond its end points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/physics.h"

namespace elastica {
namespace {

// The response keeps 0.7 of the speed along the wall and reverses the speed across it at 0.8: (2,
// 1) becomes (1.4, -0.8).
const Wall kFloor{{700, 500, 0}, {0, 500, 0}, 0.7f, 0.8f};
// Points on this wall satisfy x + 1.2y = 700. The mass at (400, 249) gives 698.8 and its step of
// (3, 1) leads to 703, across the line.
const Wall kSlant{{700, 0, 0}, {100, 500, 0}, 0.7f, 0.8f};

struct WallCase {
  std::string name;
  Wall wall;
  Vector3 position, velocity;
  Vector3 after;  // the velocity the wall leaves
  bool acts;      // whether the response acted, turning the velocity
};

TEST(CollideWall, TurnsExactlyWhenTheSideTestSaysSo) {
  // clang-format off
  const std::vector<WallCase> cases = {
      {"crossing the floor", kFloor, {1, 499.5f, 0}, {2, 1, 0}, {1.39999998f, -0.800000012f, 0}, true},
      {"not crossing", kFloor, {1, 499.5f, 0}, {2, 0.4f, 0}, {2, 0.4f, 0}, false},
      {"on the line moving in", kFloor, {50, 500, 0}, {0, -3, 0}, {0, 2.4000001f, 0}, true},
      {"on the line at rest", kFloor, {50, 500, 0}, {0, 0, 0}, {0, 0, 0}, false},
      {"outside moving back in", kFloor, {50, 502, 0}, {0, -3, 0}, {0, 2.4000001f, 0}, true},
      {"outside moving further out", kFloor, {50, 501, 0}, {0, 0.5f, 0}, {0, 0.5f, 0}, false},
      // r2.y is 2.60000610, whose unit z rounds to 0.99999994 and floors to 0.
      {"outside, turned without crossing", kFloor, {50, 500.5f, 0}, {0, 2.1f, 0},
       {0, -1.67999995f, 0}, true},
      {"past the slanted wall", kSlant, {400, 249, 0}, {3, 1, 0},
       {-0.481967449f, -2.39836073f, 0}, true},
      {"beyond the wall's end points", kFloor, {-900, 499, 0}, {0, 2, 0}, {0, -1.6f, 0}, true},
      {"a wall of no length never acts", Wall{{5, 5, 0}, {5, 5, 0}, 0.7f, 0.8f}, {5, 4, 0},
       {0, 2, 0}, {0, 2, 0}, false},
  };
  // clang-format on
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    PointMass mass{1.0f, c.position, c.velocity, {0, 0, 0}};
    EXPECT_EQ(CollideWall(c.wall, WallDirection(c.wall), mass), c.acts);
    EXPECT_EQ(mass.Velocity, c.after);
    EXPECT_EQ(mass.Position, c.position) << "a wall never moves the mass";
  }
}

}  // namespace
}  // namespace elastica
