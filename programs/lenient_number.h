// The options panel's reading of a typed text as a number.
#pragma once

#include <cstddef>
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
// small for one a zero. Never throws. With read, *read is where the number
// read ends in text, 0 for none.
double LenientNumber(std::string_view text, std::size_t* read = nullptr) noexcept;

// Whether the number read ended text, blanks after it aside: "0.5" and
// " 1e-3 " are all a number; "0,5", "2.5kg", "abc" and "" are not.
bool ReadWhole(std::string_view text, std::size_t end) noexcept;

}  // namespace elastica
