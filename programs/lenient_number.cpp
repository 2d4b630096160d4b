#include "programs/lenient_number.h"

#include <cstddef>
#include <limits>
#include <system_error>

#include "programs/float_text.h"

namespace elastica {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Beyond this many, more exponent digits change nothing: the value is already
// out of every range, one way or the other.
constexpr long kExponentCap = 100000;

}  // namespace

double LenientNumber(std::string_view text, std::size_t* read) noexcept {
  if (read != nullptr) *read = 0;
  const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
  std::size_t i = 0;
  while (IsBlank(at(i))) ++i;

  bool negative = false;
  if (at(i) == '+' || at(i) == '-') {
    negative = at(i) == '-';
    ++i;
  }
  // The reading takes no '+', so the number proper starts after the sign.
  const std::size_t start = i;

  // The power of ten of the first digit that is not 0: what tells an
  // overflow from an underflow when the value is out of the double range.
  long magnitude = 0;
  bool digits = false;
  bool nonZero = false;
  for (; IsDigit(at(i)); ++i) {
    digits = true;
    nonZero = nonZero || at(i) != '0';
    if (nonZero && magnitude < kExponentCap) ++magnitude;
  }
  if (at(i) == '.') {
    for (++i; IsDigit(at(i)); ++i) {
      digits = true;
      if (!nonZero && at(i) != '0') nonZero = true;
      if (!nonZero && magnitude > -kExponentCap) --magnitude;
    }
  }
  if (!digits) {
    return 0.0;
  }

  // An exponent counts only with digits: "1e", "1e+" and "1ex" read as 1.
  std::size_t end = i;
  if (at(i) == 'e' || at(i) == 'E') {
    std::size_t j = i + 1;
    const bool exponentNegative = at(j) == '-';
    if (at(j) == '+' || at(j) == '-') ++j;
    long exponent = 0;
    if (IsDigit(at(j))) {
      for (; IsDigit(at(j)); ++j) {
        exponent = exponent < kExponentCap ? exponent * 10 + (at(j) - '0') : exponent;
      }
      magnitude += exponentNegative ? -exponent : exponent;
      end = j;
    }
  }

  double value = 0.0;
  const auto [last, error] = ReadDouble(text.data() + start, text.data() + end, value);
  if (error == std::errc::result_out_of_range) {
    value = nonZero && magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc{}) {
    return 0.0;
  }
  (void)last;
  if (read != nullptr) *read = end;
  return negative ? -value : value;
}

bool ReadWhole(std::string_view text, std::size_t end) noexcept {
  if (end == 0) return false;
  for (; end < text.size(); ++end) {
    if (!IsBlank(text[end])) return false;
  }
  return true;
}

}  // namespace elastica
