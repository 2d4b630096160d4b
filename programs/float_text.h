// A float as text and text as a float, exactly, with every standard library
// the project is built with. Where the library has floating-point <charconv>
// it does the work; where it lacks it (the web build's libc++ 13), the
// replacements below do ({fmt}'s shortest digits, laid out as the library
// lays them out), and the tests hold them to the library's results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace elastica {

// The bit pattern of a float and back, as std::bit_cast does.
inline std::uint32_t BitsOf(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}
inline std::uint64_t BitsOf(double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}
inline float FloatOfBits(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Room for the longest shortest text: a float's "-1.1754942e-38", a
// double's "-2.2250738585072014e-308", and a little.
inline constexpr std::size_t kFloatTextRoom = 32;

// What std::to_chars(first, last, f) writes: the shortest text that reads
// back to f, in fixed or scientific form, whichever is shorter (fixed on a
// tie). first has kFloatTextRoom chars of room; returns the end of the text.
char* ShortestText(float f, char* first);
char* ShortestText(double d, char* first);

struct TextRead {
  const char* end;  // after the number read; first when there is none
  std::errc error;  // {}, invalid_argument, or result_out_of_range
};

// What std::from_chars(first, last, value) does, chars_format::general, for
// decimal numbers: an optional '-', digits with an optional '.', an optional
// exponent, the longest such text that starts at first, rounded once to the
// nearest value. A value beyond the type's range, or a non-zero one that
// rounds to zero, is result_out_of_range and leaves value as it was.
// Whether "inf" and "nan" are read depends on the library: the callers
// refuse them either way.
TextRead ReadFloat(const char* first, const char* last, float& value);
TextRead ReadDouble(const char* first, const char* last, double& value);

// The replacements themselves, used where the library lacks its own; here
// for the tests to compare with the library.
namespace float_text_detail {
char* Shortest(float f, char* first);
char* Shortest(double d, char* first);
TextRead Read(const char* first, const char* last, float& value);
TextRead Read(const char* first, const char* last, double& value);
}  // namespace float_text_detail

}  // namespace elastica
