// The options panel's reading of a typed text as a number.
#pragma once

#include <string_view>

namespace elastica {

// The blanks that the lenient reading skips before a number, and that part
// the words of a trace script.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads the longest leading decimal number (leading blanks skipped, optional
// sign, digits with an optional "." as the decimal point in every locale, an
// optional exponent: "e" or "E", an optional sign and at least one digit) and
// ignores the rest; a text that does not begin with a number gives 0. Numbers
// beyond the range of a double give an infinity of their sign, and those too
// small for one a zero. Never throws.
double LenientNumber(std::string_view text) noexcept;

}  // namespace elastica
