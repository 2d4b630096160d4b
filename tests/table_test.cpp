/*
 * Checks the bounds of the world's three tables from both sides: the first index past the end and
 * negative ones throw, while the last slot is readable and zeroed in a new world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/world.h"

namespace elastica {
namespace {

TEST(Table, RefusesEveryIndexOutsideItsCapacity) {
  World world;
  // Reading through a const reference selects the const subscript, which has to refuse bad indexes
  // as well.
  const World& view = world;
  struct Case {
    std::string name;
    std::function<void()> access;
  };
  // Each access is wrapped in a lambda so that it throws inside the try below, not while the list
  // is built.
  const std::vector<Case> cases = {
      {"Masses[11]", [&] { (void)world.Masses[11]; }},
      {"Springs[6]", [&] { (void)world.Springs[6]; }},
      {"Walls[5]", [&] { (void)world.Walls[5]; }},
      {"Masses[-1]", [&] { (void)world.Masses[-1]; }},
      {"Springs[-1]", [&] { (void)world.Springs[-1]; }},
      {"Walls[-1]", [&] { (void)view.Walls[-1]; }},
      {"Masses[-32768]", [&] { (void)view.Masses[-32768]; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.access();
      ADD_FAILURE() << "accepted";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Subscript out of range");
    }
  }
}

TEST(Table, AcceptsItsLastSlotAndStartsZeroed) {
  World world;
  EXPECT_EQ(world.Masses[10], PointMass{});
  EXPECT_EQ(world.Springs[5], Spring{});
  EXPECT_EQ(world.Walls[4], Wall{});
  EXPECT_EQ(world.WorldParams, Params{});
  EXPECT_EQ(world.FramePush, (Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace elastica
