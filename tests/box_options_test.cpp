// The options panel's word on each box: the range in which the square
// holds together is measured here, and the picture names the values past
// it when the motion runs out of range.
#include "wobble/box_options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/world.h"
#include "programs/tick_pacer.h"
#include "tests/commands.h"
#include "wobble/box_program.h"

namespace elastica {
namespace {

using testing::Give;

constexpr int kMinute = 60 * kTicksPerSecond;

// Whether the square holds together for a minute after a Set with box
// `box` holding `text` and the others their first texts: no step undone,
// and every spring between half and one and a half times its rest length.
::testing::AssertionResult Holds(int box, const std::string& text) {
  BoxProgram program;
  Give(program, TypeCommand(box, text));
  Give(program, SetCommand());
  for (int tick = 1; tick <= kMinute; ++tick) {
    Give(program, TickCommand());
    if (program.StepUndone()) return ::testing::AssertionFailure() << "undone at tick " << tick;
    const World& world = program.world();
    for (SlotIndex s = 0; s < SlotIndex(kSpringSlots); ++s) {
      const Spring& spring = world.Springs[s];
      const Vector3& a = world.Masses[spring.EndA].Position;
      const Vector3& b = world.Masses[spring.EndB].Position;
      const double dx = double(a.x) - double(b.x), dy = double(a.y) - double(b.y);
      const double ratio = std::sqrt(dx * dx + dy * dy) / double(spring.RestLength);
      if (!(ratio >= 0.5 && ratio <= 1.5)) {
        return ::testing::AssertionFailure()
               << "spring " << s << " at " << ratio << " of its length at tick " << tick;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Across each range, ends included, the square holds; past it, where the
// notice names the value, it does not.
TEST(BoxOptions, TheSquareHoldsTogetherAcrossEachRangeAndNotPastIt) {
  constexpr const char* kPast[kOptionBoxes] = {"0.5", "1.5", "2", "0.4", "1", "1"};
  constexpr int kSteps = 20;
  for (int box = 0; box < kOptionBoxes; ++box) {
    const HoldingRange& range = kHoldingRanges[std::size_t(box)];
    SCOPED_TRACE(std::string(kOptionLabels[std::size_t(box)]));
    const double low = std::stod(std::string(range.low));
    const double high = std::stod(std::string(range.high));
    EXPECT_TRUE(Holds(box, std::string(range.low)));
    EXPECT_TRUE(Holds(box, std::string(range.high)));
    EXPECT_TRUE(Holds(box, std::string(kOptionInitialTexts[std::size_t(box)])));
    for (int k = 1; k < kSteps; ++k) {
      const std::string text = std::to_string(low + (high - low) * k / kSteps);
      EXPECT_TRUE(Holds(box, text)) << text;
    }
    EXPECT_FALSE(Holds(box, kPast[box])) << kPast[box];
  }
}

// The panel's tooltips and the README's table say the same.
TEST(BoxOptions, EachBoxSaysItsDefaultAndRange) {
  EXPECT_EQ(OptionHelp(3),
            "Default 0.2; the square holds together from 0 to 0.35 at the other defaults.");
  EXPECT_EQ(OptionHelp(0),
            "Default 1; the square holds together from 0.7 to 13 at the other defaults.");
  // Each row's cells, blanks trimmed, by the box's name.
  std::ifstream readme(ELASTICA_README);
  ASSERT_TRUE(readme.is_open());
  std::map<std::string, std::vector<std::string>> rows;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("  | ", 0) != 0) continue;
    std::vector<std::string> cells;
    std::istringstream cut(line.substr(line.find('|') + 1));
    for (std::string cell; std::getline(cut, cell, '|');) {
      cell.erase(0, cell.find_first_not_of(' '));
      cell.erase(cell.find_last_not_of(' ') + 1);
      cells.push_back(cell);
    }
    if (!cells.empty()) rows[cells[0]] = cells;
  }
  for (int box = 0; box < kOptionBoxes; ++box) {
    std::string name(kOptionLabels[std::size_t(box)]);
    name.pop_back();
    const HoldingRange& range = kHoldingRanges[std::size_t(box)];
    const std::vector<std::string> want = {name, std::string(kOptionInitialTexts[std::size_t(box)]),
                                           std::string(range.low), std::string(range.high)};
    EXPECT_EQ(rows[name], want);
  }
}

// The values outside their ranges, named in box order as they were typed;
// a weight of 0 as what it is; none named where every value is in range.
TEST(BoxOptions, TheRunawayNoticeNamesWhatIsPastItsRange) {
  struct Typed {
    int box;
    const char* text;
  };
  struct Case {
    const char* what;
    std::vector<Typed> typed;
    const char* notice;
  };
  const std::string longer = "0." + std::string(40, '9');
  const Case cases[] = {
      {"damping",
       {{3, "0.4"}},
       "The motion ran out of range: Damping 0.4 is over 0.35. Change the options and click Set."},
      {"two",
       {{4, "1"}, {0, "0.5"}},
       "The motion ran out of range: Weight 0.5 is under 0.7, Spring K 1 is over 0.6. Change the "
       "options and click Set."},
      {"at an end",
       {{3, "0.35"}},
       "The motion ran out of range. Change the options and click Set."},
      {"weightless",
       {{0, "0"}, {3, "3"}},
       "The motion ran out of range. Weight 0 cannot move: change it and click Set."},
      {"past the floats, as typed",
       {{0, "1e39"}},
       "The motion ran out of range: Weight 1e39 is over 13. Change the options and click Set."},
      {"blanks aside, and leniently read",
       {{5, " 1e10 "}, {1, "2,5"}},
       "The motion ran out of range: Friction 2,5 is over 1.2, Gravity 1e10 is over 0.55. Change "
       "the options and click Set."},
      {"a long text cut short",
       {{2, "0.000000000000000000000000000000000000000001"}, {3, longer.c_str()}},
       "The motion ran out of range: Damping 0.9999999999999999999999\u2026 is over 0.35. Change "
       "the options and click Set."},
  };
  for (const Case& c : cases) {
    BoxProgram program;
    for (const Typed& t : c.typed) Give(program, TypeCommand(t.box, t.text));
    Give(program, SetCommand());
    EXPECT_EQ(program.UndoneNotice(), c.notice) << c.what;
  }
  // A restart is the defaults again: nothing past its range.
  BoxProgram program;
  Give(program, TypeCommand(5, "1e10"));
  Give(program, SetCommand());
  EXPECT_EQ(program.OptionsOutside(), "Gravity 1e10 is over 0.55");
  Give(program, RestartCommand());
  EXPECT_EQ(program.OptionsOutside(), "");
}

}  // namespace
}  // namespace elastica
