#include "wobble/lenient_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>
#include <vector>

namespace elastica {
namespace {

TEST(LenientNumber, ReadsTheLongestLeadingDecimalNumber) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    std::string text;
    double value;
  };
  const std::vector<Case> cases = {
      {"1", 1.0},
      {"0.7", 0.7},
      {"2.5kg", 2.5},
      {"abc", 0.0},
      {"0,5", 0.0},
      {"-0.1", -0.1},
      {"", 0.0},
      {"+3", 3.0},
      {"-.5", -0.5},
      {"5.", 5.0},
      {".", 0.0},
      {"-", 0.0},
      {"  12 apples", 12.0},
      {"1e3", 1.0},  // no exponent: only the leading decimal number counts
      {"1.2.3", 1.2},
      {"--1", 0.0},
      {"0x10", 0.0},
      {"inf", 0.0},
      {"nan", 0.0},
      {std::string(400, '9'), kInf},
      {"-" + std::string(400, '9'), -kInf},
      {"0." + std::string(400, '0') + "1", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text.substr(0, 20) + "\"");
    EXPECT_EQ(LenientNumber(c.text), c.value);
  }
}

TEST(LenientNumber, IgnoresTheLocale) {
  // Where the machine has no such locale this still checks the C locale.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  EXPECT_EQ(LenientNumber("0.5"), 0.5);
  EXPECT_EQ(LenientNumber("0,5"), 0.0);
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
}  // namespace elastica
