// The quantities a user reads, graphs and prints: a small world whose
// values are worked by hand, the totals as the sums of their parts, and the
// table's names in the trace tool's manual page.
#include "programs/quantities.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "core/energy.h"
#include "tests/commands.h"
#include "wobble/box_program.h"

namespace elastica {
namespace {

using testing::Give;

double Value(std::string_view name, std::uint64_t tick, const World& world) {
  const std::optional<Quantity> quantity = QuantityNamed(name, kBoxStep);
  EXPECT_TRUE(quantity.has_value()) << name;
  return quantity ? QuantityValue(*quantity, tick, world, kBoxStep) : 0;
}

// Mass 1 at (6, 480) moving (3, -4) with a mass of 2; mass 2 at (0, 472):
// spring 1, from mass 1 to mass 2 as the box has it, 10 long at rest 4.
World Fixture() {
  World world{};
  world.WorldParams.Gravity = 0.5f;
  world.Masses[0] = {.Mass = 2, .Position = {6, 480, 0}, .Velocity = {3, -4, 0}, .Force = {}};
  world.Masses[1] = {.Mass = 1, .Position = {0, 472, 0}, .Velocity = {}, .Force = {}};
  world.Springs[0] = {.EndA = 0, .EndB = 1, .Stiffness = 0.25f, .Damping = 0, .RestLength = 4};
  return world;
}

TEST(Quantities, WorkedByHand) {
  const World world = Fixture();
  const struct {
    const char* name;
    double value;
  } cases[] = {
      {"tick", 96},       {"t", 1.5},          {"m1.x", 6},        {"m1.y", 480}, {"m1.vx", 3},
      {"m1.vy", -4},      {"m1.speed", 5},     {"m1.kinetic", 25},  // 0.5 * 2 * 25
      {"m1.gravity", 20},                                           // 0.5 * 2 * (500 - 480)
      {"m2.gravity", 14},                                           // 0.5 * 1 * 28
      {"s1.length", 10},  {"s1.extension", 6}, {"s1.energy", 4.5},  // 0.5 * 0.25 * 36
  };
  for (const auto& c : cases) EXPECT_EQ(Value(c.name, 96, world), c.value) << c.name;
}

// Each total is exactly the sum of its parts, from 0 in the table's order,
// and the same bits as the energies give, tick after tick of a fall.
TEST(Quantities, TotalsAreTheirPartsSummedInOrder) {
  BoxProgram program;
  Give(program, TypeCommand(5, "0.2"));
  Give(program, SetCommand());
  for (std::uint64_t tick = 1; tick <= 400; ++tick) {
    Give(program, TickCommand());
    const World& world = program.world();
    double kinetic = 0, gravity = 0, springs = 0;
    for (int n = 1; n <= 4; ++n) {
      kinetic += Value("m" + std::to_string(n) + ".kinetic", tick, world);
      gravity += Value("m" + std::to_string(n) + ".gravity", tick, world);
    }
    for (int k = 1; k <= 6; ++k) springs += Value("s" + std::to_string(k) + ".energy", tick, world);
    const Energies energies = WorldEnergies(world, kBoxStep);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(Value("kinetic", tick, world)),
              std::bit_cast<std::uint64_t>(kinetic));
    ASSERT_EQ(std::bit_cast<std::uint64_t>(Value("gravity", tick, world)),
              std::bit_cast<std::uint64_t>(gravity));
    ASSERT_EQ(std::bit_cast<std::uint64_t>(Value("springs", tick, world)),
              std::bit_cast<std::uint64_t>(springs));
    ASSERT_EQ(std::bit_cast<std::uint64_t>(Value("total", tick, world)),
              std::bit_cast<std::uint64_t>(energies.total));
  }
}

// Every name reads back to its quantity; the chain has no fifth spring; the
// manual page names every kind the table has.
TEST(Quantities, NamedOnceAndInTheManual) {
  for (const StepForm& form : {kBoxStep, kChainStep}) {
    for (const Quantity& quantity : QuantitiesOf(form)) {
      EXPECT_EQ(QuantityNamed(QuantityName(quantity), form), quantity) << QuantityName(quantity);
    }
  }
  EXPECT_EQ(QuantitiesOf(kBoxStep).size(), 2u + 4 * 7 + 6 * 3 + 4);
  EXPECT_TRUE(QuantityNamed("s6.energy", kBoxStep).has_value());
  EXPECT_FALSE(QuantityNamed("s5.energy", kChainStep).has_value());
  EXPECT_FALSE(QuantityNamed("m0.x", kBoxStep).has_value());
  // A menu's help says which mass or spring, and the unit.
  EXPECT_EQ(QuantityMeaning({Measure::Y, 2}),
            "mass 3's position down, from the picture's top (px)");
  EXPECT_EQ(QuantityMeaning({Measure::Length, 5}),
            "spring 6's length, sqrt(dx * dx + dy * dy) (px)");
  EXPECT_EQ(QuantityMeaning({Measure::Time, 0}), "seconds since the start: tick / 64 (s)");
  std::ifstream page(ELASTICA_TRACE_MANUAL);
  ASSERT_TRUE(page.is_open());
  // The words the page sets in bold, as it names a quantity.
  std::set<std::string> bold;
  for (std::string line; std::getline(page, line);) {
    if (line.rfind(".B ", 0) != 0 && line.rfind(".BR ", 0) != 0) continue;
    std::istringstream words(line.substr(line.find(' ') + 1));
    for (std::string word; words >> word;) bold.insert(word);
  }
  const std::string help = QuantityHelp();
  for (std::size_t at = 0, end; (end = help.find('\n', at)) != std::string::npos; at = end + 1) {
    std::istringstream line(help.substr(at, end - at));
    std::string name;
    line >> name;
    if (name.front() == '(') continue;
    EXPECT_TRUE(bold.contains(name)) << name;
  }
}

}  // namespace
}  // namespace elastica
