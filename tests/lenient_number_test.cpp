/*
 * Checks that LenientNumber reads the decimal number at the front of a text, giving 0 where there
 * is none. A table covers signs, exponents, leftovers, overflow and underflow, and a second test
 * repeats two readings under a locale with a decimal comma. Values are compared exactly, with no
 * tolerance.
 */
#include "programs/lenient_number.h"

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
  // Digits and exponent are judged together: in the last two rows 1e-401 times 1e500 is 1e99, and
  // 400 nines times 1e-400 round to 1.0, though either part alone leaves the range of a double.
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
      {"1e3", 1000.0},
      {"1e-3", 0.001},
      {"2E2", 200.0},
      {"-2.5e-1", -0.25},
      {".5e1x", 5.0},
      {"1e", 1.0},  // an exponent without digits is not part of the number
      {"1e+", 1.0},
      {"1ex", 1.0},
      {"1E-", 1.0},
      {"e5", 0.0},
      {"1e400", kInf},
      {"-1e400", -kInf},
      {"1e-400", 0.0},
      {"0e999", 0.0},
      {"1e99999999999999999999", kInf},
      {"5e-324", 5e-324},  // the least double, not yet an underflow
      {"1.2.3", 1.2},
      {"--1", 0.0},
      {"0x10", 0.0},
      {"inf", 0.0},
      {"nan", 0.0},
      {std::string(400, '9'), kInf},
      {"-" + std::string(400, '9'), -kInf},
      {"0." + std::string(400, '0') + "1", 0.0},
      {"0." + std::string(400, '0') + "1e500", 1e99},
      {std::string(400, '9').append("e-400"), 1.0},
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
  // The locale belongs to the whole process, so it is put back for the tests that run later.
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
}  // namespace elastica
