// The world's one vector type and the twelve operations on it.
//
// Every operation rounds exactly where the world's numbers require: a single
// float operation (+, -, *, /, sqrt) is correctly rounded by the hardware, and
// the longer expressions (dot product, cross product, sum of squares) are
// carried in double and rounded once. The bit patterns these produce are part
// of the simulation's behaviour, so the header must be compiled with
// -ffp-contract=off (no fused multiply-add) and never with -ffast-math.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/exact_arithmetic.h"

namespace elastica {

struct Vector3 {
  float x;
  float y;
  float z;

  friend bool operator==(const Vector3&, const Vector3&) = default;
};

inline Vector3 VecMake(float x, float y, float z) { return {x, y, z}; }

inline Vector3 VecAdd(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

inline Vector3 VecSub(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

inline Vector3 VecScale(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }

// The x and y products are summed first and the z product last; the double
// products of two floats are exact, so only the two additions round (in
// double) before the one rounding to float.
inline float VecDot(Vector3 a, Vector3 b) {
  const double xy = double(a.y) * double(b.y) + double(a.x) * double(b.x);
  return float(xy + double(a.z) * double(b.z));
}

inline Vector3 VecCross(Vector3 a, Vector3 b) {
  return {float(double(a.y) * double(b.z) - double(a.z) * double(b.y)),
          float(double(a.z) * double(b.x) - double(a.x) * double(b.z)),
          float(double(a.x) * double(b.y) - double(a.y) * double(b.x))};
}

// The sum of squares is rounded to float before the square root: that is
// what makes (2^-75, 0, 0) have length 0.
inline float VecLength(Vector3 a) {
  const double xy = double(a.x) * double(a.x) + double(a.y) * double(a.y);
  const float q = float(xy + double(a.z) * double(a.z));
  return std::sqrt(q);
}

// VecNormalize for a caller that already holds VecLength(a).
// Scales by the rounded reciprocal instead of dividing by the length, so an
// axis vector may come out as 0.99999994 instead of 1: the wall side test
// depends on exactly that.
inline Vector3 VecNormalizeWithLength(Vector3 a, float length) {
  // A length is never negative, so this is the test for 0, and it takes
  // one branch where == takes two; a NaN length fails both.
  if (length <= 0.0f) {
    return {0.0f, 0.0f, 0.0f};
  }
  return VecScale(a, 1.0f / length);
}

inline Vector3 VecNormalize(Vector3 a) { return VecNormalizeWithLength(a, VecLength(a)); }

inline float VecDistance(Vector3 a, Vector3 b) { return VecLength(VecSub(a, b)); }

// b is taken to be a unit vector; nothing checks it.
inline Vector3 VecProject(Vector3 a, Vector3 b) { return VecScale(b, VecDot(a, b)); }

inline Vector3 VecReject(Vector3 a, Vector3 b) { return VecSub(a, VecProject(a, b)); }

// Exactly std::floor, without the library call that baseline x86-64 needs
// for want of a rounding instruction.
inline float VecFloor(float v) {
  constexpr float kWholeFrom = 8388608.0f;  // 2^23: every float this large is whole
  if (!(std::fabs(v) < kWholeFrom)) {
    return v;  // whole already, infinite or NaN
  }
  const float truncated = float(std::int32_t(v));
  if (truncated == v) {
    return v;  // keeps the sign of -0
  }
  return truncated > v ? truncated - 1.0f : truncated;
}

// Equal numbers have equal floors, so most comparisons need no floor at all.
// Two different numbers share a floor exactly when the larger one's floor is
// not above the smaller one: one floor instead of two. A NaN compares false
// whichever side it is on, so it shares a floor with nothing.
inline bool VecSameFloor(float a, float b) {
  if (a == b) {
    return true;
  }
  const float lower = a < b ? a : b;
  const float upper = a < b ? b : a;
  return VecFloor(upper) <= lower;
}

// True when both vectors lie in the same unit cell of the integer grid.
// -0 and +0 share a cell; a NaN component is in no cell, so it never matches.
inline bool VecSameCell(Vector3 a, Vector3 b) {
  return VecSameFloor(a.x, b.x) && VecSameFloor(a.y, b.y) && VecSameFloor(a.z, b.z);
}

}  // namespace elastica
