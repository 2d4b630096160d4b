#include "wobble/lenient_number.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <system_error>

namespace elastica {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

double LenientNumber(std::string_view text) noexcept {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;

  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // from_chars takes no '+', so the number proper starts after the sign.
  const std::size_t start = i;
  bool digits = false;
  bool nonZeroIntegerPart = false;
  while (i < text.size() && IsDigit(text[i])) {
    nonZeroIntegerPart = nonZeroIntegerPart || text[i] != '0';
    digits = true;
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      digits = true;
      ++i;
    }
  }
  if (!digits) {
    return 0.0;
  }

  double value = 0.0;
  const char* first = text.data() + start;
  const auto [end, error] =
      std::from_chars(first, text.data() + i, value, std::chars_format::fixed);
  if (error == std::errc::result_out_of_range) {
    // Fixed notation overflows only with a long integer part and underflows
    // only without one.
    value = nonZeroIntegerPart ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc{}) {
    return 0.0;
  }
  (void)end;
  return negative ? -value : value;
}

}  // namespace elastica
