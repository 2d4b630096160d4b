#include "core/vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/float_bits.h"

namespace elastica {
namespace {

using testing::Bits;
using testing::Pow2;

void ExpectSameBits(Vector3 actual, Vector3 expected) {
  EXPECT_EQ(Bits(actual.x), Bits(expected.x));
  EXPECT_EQ(Bits(actual.y), Bits(expected.y));
  EXPECT_EQ(Bits(actual.z), Bits(expected.z));
}

TEST(VecNormalize, RoundsByTheReciprocal) {
  struct Case {
    Vector3 in;
    Vector3 out;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 0}},
      {{3, 4, 0}, {0.6f, 0.8f, 0}},
      // Dividing by the length would give 0.98639387; the rounded reciprocal does not.
      {{1, 6, 0}, {1.0f / std::sqrt(37.0f), 0.98639393f, 0}},
      {{0, 0, 41}, {0, 0, 0.99999994f}},
      {{0, 0, -41}, {0, 0, -0.99999994f}},
      {{0, 0, 5}, {0, 0, 1}},
      // The sum of squares 2^-150 rounds to 0 as a float: zero length.
      {{Pow2(-75), 0, 0}, {0, 0, 0}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
    ExpectSameBits(VecNormalize(c.in), c.out);
  }
}

TEST(VecLength, RoundsTheSumOfSquaresBeforeTheRoot) {
  EXPECT_EQ(VecLength({3, 4, 0}), 5.0f);
  EXPECT_EQ(VecLength({Pow2(-75), 0, 0}), 0.0f);
  EXPECT_EQ(VecLength({Pow2(-74), 0, 0}), Pow2(-74));
  EXPECT_EQ(VecDistance({1.5f, -7.25f, 0}, {1.5f, -7.25f, 0}), 0.0f);
  EXPECT_EQ(VecDistance({1, 1, 0}, {101, 101, 0}), 141.42135620117188f);
}

// With every product rounded to float first the tie below would round to
// even (1 + 2^-22); carried in double and rounded once it gives 1 + 3 * 2^-23.
TEST(VecDotAndCross, RoundOnceAtTheEnd) {
  const float onePlus = 1.0f + Pow2(-23);
  const float expected = 1.0f + 3.0f * Pow2(-23);
  EXPECT_EQ(Bits(VecDot({onePlus, Pow2(-24), 0}, {onePlus, 1, 0})), Bits(expected));
  EXPECT_EQ(Bits(VecCross({onePlus, -Pow2(-24), 0}, {1, onePlus, 0}).z), Bits(expected));
  // x and y first, z last: 2^-30 is lost against 1 in float but not in double.
  EXPECT_EQ(VecDot({1, 1, 1}, {1, Pow2(-30), -1}), Pow2(-30));
}

TEST(VecCross, FollowsTheRightHandRule) {
  ExpectSameBits(VecCross({1, 0, 0}, {0, 1, 0}), {0, 0, 1});
  ExpectSameBits(VecCross({0, 1, 0}, {1, 0, 0}), {0, 0, -1});
  const Vector3 planar = VecCross({3, -2, 0}, {5, 7, 0});
  EXPECT_EQ(planar.x, 0.0f);
  EXPECT_EQ(planar.y, 0.0f);
  EXPECT_EQ(planar.z, 31.0f);
}

TEST(VecProjectAndReject, TakeTheSecondArgumentAsAUnitVector) {
  ExpectSameBits(VecProject({1, 0, 0}, {2, 0, 0}), {4, 0, 0});
  ExpectSameBits(VecReject({1, 1, 0}, {1, 0, 0}), {0, 1, 0});
}

TEST(VecSameCell, ComparesTheFloorsOfTheComponents) {
  struct Case {
    Vector3 a;
    Vector3 b;
    bool same;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {{0.5f, -0.5f, 0}, {0.9f, -0.1f, 0}, true},
      {{0, 0, 0.99999994f}, {0, 0, 1}, false},
      {{0, 0, -0.99999994f}, {0, 0, -1}, true},
      {{0, 0, -0.0f}, {0, 0, 0.0f}, true},
      {{0, 0, -1}, {0, 0, 0}, false},
      {{0, 0, 1}, {0, 0, 1}, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "z " << c.a.z << " vs " << c.b.z);
    EXPECT_EQ(VecSameCell(c.a, c.b), c.same);
  }
}

// Whole and not, on both sides of 0, around the last bit, and where every
// float is whole.
std::vector<float> FloorEdgeValues() {
  const float kInf = std::numeric_limits<float>::infinity();
  return {0.0f,         -0.0f,       0.5f,       -0.5f,       1.0f,  -1.0f,      0.99999994f,
          -0.99999994f, 1.5f,        -1.5f,      2.0f,        -2.0f, Pow2(-149), -Pow2(-149),
          8388607.5f,   -8388607.5f, 8388608.0f, -8388608.0f, 3e9f,  -3e9f,      1e38f,
          -1e38f,       kInf,        -kInf,      1.22f,       -0.71f};
}

TEST(VecFloor, IsExactlyTheLibraryFloor) {
  for (float v : FloorEdgeValues()) {
    EXPECT_EQ(Bits(VecFloor(v)), Bits(std::floor(v))) << v;
  }
  EXPECT_TRUE(std::isnan(VecFloor(std::numeric_limits<float>::quiet_NaN())));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(VecSameCell({0, 0, nan}, {0, 0, nan})) << "a NaN lies in no cell";
}

// VecSameFloor takes one floor where the definition takes two; every pair of
// edge values, both ways round, must agree with the definition.
TEST(VecSameFloor, AgreesWithComparingBothFloors) {
  std::vector<float> values = FloorEdgeValues();
  values.push_back(std::numeric_limits<float>::quiet_NaN());
  for (float a : values) {
    for (float b : values) {
      EXPECT_EQ(VecSameFloor(a, b), std::floor(a) == std::floor(b)) << a << " and " << b;
    }
  }
}

// A NaN length must not pass for a zero one.
TEST(VecNormalize, LeavesANaNVectorNaN) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Vector3 n = VecNormalize({nan, 3, 4});
  EXPECT_TRUE(std::isnan(n.x) && std::isnan(n.y) && std::isnan(n.z));
}

TEST(VecArithmetic, IsComponentwise) {
  ExpectSameBits(VecAdd({1, 2, 3}, {0.5f, -4, 0}), {1.5f, -2, 3});
  ExpectSameBits(VecSub({1, 2, 3}, {0.5f, -4, 0}), {0.5f, 6, 3});
  ExpectSameBits(VecScale({1, -2, 0}, 0.1f), {0.1f, -0.2f, 0});
  ExpectSameBits(VecMake(-0.0f, 1, 2), {-0.0f, 1, 2});
}

}  // namespace
}  // namespace elastica
