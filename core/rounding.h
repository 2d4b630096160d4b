// Conversions of pointer and window coordinates to whole numbers.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace elastica {

// Nearest integer, ties to even (the default rounding mode, which nothing in
// the programs changes), saturating at the ends of T's range; NaN gives 0.
template <typename T>
T RoundHalfEven(double v) {
  constexpr double kLow = double(std::numeric_limits<T>::min());
  constexpr double kHigh = double(std::numeric_limits<T>::max());
  const double r = std::nearbyint(v);
  if (!(r == r)) {
    return T(0);
  }
  if (r <= kLow) {
    return std::numeric_limits<T>::min();
  }
  if (r >= kHigh) {
    return std::numeric_limits<T>::max();
  }
  return T(r);
}

}  // namespace elastica
