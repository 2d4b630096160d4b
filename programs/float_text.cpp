#include "programs/float_text.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <version>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#include <charconv>
#define ELASTICA_LIBRARY_FLOAT_CHARS 1
#else
#define ELASTICA_LIBRARY_FLOAT_CHARS 0
#endif

namespace elastica {

namespace float_text_detail {

namespace {

// A number's significant decimal digits and the power of ten of the first:
// the value is 0.d1d2d3... times 10 to the power exponent + 1.
struct Decimal {
  std::uint64_t digits = 0;  // count of them: length
  int length = 0;
  int exponent = 0;
};

// The fewest digits that read back to v (finite, positive), nearest to it:
// {fmt}'s Dragonbox, alone, without the formatting around it.
template <typename T>
Decimal ShortestDecimal(T v) {
  const auto shortest = fmt::detail::dragonbox::to_decimal(v);
  Decimal d;
  d.digits = std::uint64_t(shortest.significand);
  int power = shortest.exponent;  // of the last digit
  for (; d.digits % 10 == 0; d.digits /= 10) ++power;
  for (std::uint64_t rest = d.digits; rest > 0; rest /= 10) ++d.length;
  d.exponent = power + d.length - 1;
  return d;
}

char* Append(char* out, const char* text) {
  while (*text != '\0') *out++ = *text++;
  return out;
}

template <typename T>
char* ShortestOf(T v, char* first) {
  char* out = first;
  if (std::signbit(v)) *out++ = '-';
  const T magnitude = std::fabs(v);
  if (std::isnan(v)) return Append(out, "nan");
  if (std::isinf(v)) return Append(out, "inf");
  if (magnitude == 0) return Append(out, "0");

  const Decimal d = ShortestDecimal(magnitude);
  char digits[24];
  std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(d.digits));
  const int n = d.length;
  const int e = d.exponent;
  // Scientific: d[.ddd]e+XX, the exponent in two digits at least (a
  // double's may take three).
  const int exponentDigits = std::abs(e) >= 100 ? 3 : 2;
  const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + exponentDigits;
  // Fixed: 0.000ddd, dd.ddd, or the whole number.
  const int fixedLength = e < 0 ? n + 1 - e : (e + 1 >= n ? e + 1 : n + 1);

  if (scientificLength < fixedLength) {
    *out++ = digits[0];
    if (n > 1) {
      *out++ = '.';
      out = Append(out, digits + 1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", e < 0 ? '-' : '+', std::abs(e));
    return Append(out, exponent);
  }
  if (e < 0) {
    out = Append(out, "0.");
    for (int i = -1; i > e; --i) *out++ = '0';
    return Append(out, digits);
  }
  if (e + 1 >= n) {
    // A number this large is a whole number, written exactly, as the library does.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", double(magnitude));
    return Append(out, whole);
  }
  for (int i = 0; i < n; ++i) {
    *out++ = digits[i];
    if (i == e) *out++ = '.';
  }
  return out;
}

}  // namespace

char* Shortest(float f, char* first) { return ShortestOf(f, first); }
char* Shortest(double d, char* first) { return ShortestOf(d, first); }

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the longest decimal number at first, first itself for none;
// nonZero tells whether a digit of it other than the exponent's is not 0.
const char* NumberEnd(const char* first, const char* last, bool& nonZero) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  bool digits = false;
  nonZero = false;
  for (; p != last && IsDigit(*p); ++p) {
    digits = true;
    nonZero = nonZero || *p != '0';
  }
  if (p != last && *p == '.') {
    for (++p; p != last && IsDigit(*p); ++p) {
      digits = true;
      nonZero = nonZero || *p != '0';
    }
  }
  if (!digits) return first;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  return p;
}

// strtof and strtod read exactly, rounding once; they need the text ended by
// a null, and read it in the C locale's decimal point, which is the only one
// where this replacement runs (the web build sets no locale).
template <typename T, T (*Convert)(const char*, char**)>
TextRead ReadWith(const char* first, const char* last, T& value) {
  bool nonZero = false;
  const char* end = NumberEnd(first, last, nonZero);
  if (end == first) return {first, std::errc::invalid_argument};
  const std::string text(first, end);
  const T read = Convert(text.c_str(), nullptr);
  if (std::isinf(read) || (read == 0 && nonZero)) return {end, std::errc::result_out_of_range};
  value = read;
  return {end, std::errc{}};
}

float ToFloat(const char* text, char** end) { return std::strtof(text, end); }
double ToDouble(const char* text, char** end) { return std::strtod(text, end); }

}  // namespace

TextRead Read(const char* first, const char* last, float& value) {
  return ReadWith<float, ToFloat>(first, last, value);
}
TextRead Read(const char* first, const char* last, double& value) {
  return ReadWith<double, ToDouble>(first, last, value);
}

}  // namespace float_text_detail

#if ELASTICA_LIBRARY_FLOAT_CHARS

char* ShortestText(float f, char* first) {
  return std::to_chars(first, first + kFloatTextRoom, f).ptr;
}
char* ShortestText(double d, char* first) {
  return std::to_chars(first, first + kFloatTextRoom, d).ptr;
}

namespace {
template <typename T>
TextRead LibraryRead(const char* first, const char* last, T& value) {
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  return {end, error};
}
}  // namespace

TextRead ReadFloat(const char* first, const char* last, float& value) {
  return LibraryRead(first, last, value);
}
TextRead ReadDouble(const char* first, const char* last, double& value) {
  return LibraryRead(first, last, value);
}

#else

char* ShortestText(float f, char* first) { return float_text_detail::Shortest(f, first); }
char* ShortestText(double d, char* first) { return float_text_detail::Shortest(d, first); }
TextRead ReadFloat(const char* first, const char* last, float& value) {
  return float_text_detail::Read(first, last, value);
}
TextRead ReadDouble(const char* first, const char* last, double& value) {
  return float_text_detail::Read(first, last, value);
}

#endif

}  // namespace elastica
