#include "programs/float_text.h"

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

std::uint64_t PowerOfTen(int n) {
  std::uint64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// What differs between the two types: how a text reads back (strtof and
// strtod round once, to nearest even) and how many digits always do.
template <typename T>
struct Kind;
template <>
struct Kind<float> {
  static constexpr int kMostDigits = 9;
  static float Read(const char* text) { return std::strtof(text, nullptr); }
};
template <>
struct Kind<double> {
  static constexpr int kMostDigits = 17;
  static double Read(const char* text) { return std::strtod(text, nullptr); }
};

// Whether the decimal reads back to v.
template <typename T>
bool ReadsBack(const Decimal& d, T v) {
  char text[48];
  std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(d.digits),
                d.exponent - d.length + 1);
  return Kind<T>::Read(text) == v;
}

// v (finite, positive) to length significant digits, correctly rounded:
// printf's %e is exact, so its digits are the decimal nearest to v.
Decimal Rounded(double v, int length) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*e", length - 1, v);
  Decimal d;
  d.length = length;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') d.digits = d.digits * 10 + std::uint64_t(*p - '0');
  }
  d.exponent = std::atoi(p + 1);
  return d;
}

// The decimal of `length` digits nearest to v that reads back to it, if any.
// The nearest of all is tried first; where v's rounding interval is lopsided
// (v a power of two), the nearest may fall outside it while its neighbour on
// the wider side falls inside. The interval holds v, so if any decimal of
// this length lies in it, one of these three does.
template <typename T>
bool Nearest(T v, int length, Decimal& out) {
  const Decimal nearest = Rounded(double(v), length);
  if (ReadsBack(nearest, v)) {
    out = nearest;
    return true;
  }
  Decimal below = nearest, above = nearest;
  const std::uint64_t first = PowerOfTen(length - 1);
  if (nearest.digits == first) {  // below 1000...: 999... a decade lower
    below.digits = first * 10 - 1;
    below.exponent -= 1;
  } else {
    below.digits -= 1;
  }
  above.digits += 1;
  if (above.digits == first * 10) {  // 999... + 1: 1000... a decade higher
    above.digits = first;
    above.exponent += 1;
  }
  for (const Decimal& d : {below, above}) {
    if (ReadsBack(d, v)) {
      out = d;
      return true;
    }
  }
  return false;
}

// The fewest digits that read back to v: the most always do, and a length
// that does stays good with a digit more, so a binary search finds the least.
template <typename T>
Decimal ShortestDecimal(T v) {
  Decimal best;
  Nearest(v, Kind<T>::kMostDigits, best);
  int low = 1, high = Kind<T>::kMostDigits;  // high reads back
  while (low < high) {
    const int middle = (low + high) / 2;
    Decimal d;
    if (Nearest(v, middle, d)) {
      best = d;
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return best;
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
