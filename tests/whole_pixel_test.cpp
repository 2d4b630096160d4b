#include "view/whole_pixel.h"

#include <gtest/gtest.h>

#include <limits>

namespace elastica {
namespace {

TEST(WholePixel, TruncatesOnThePictureAndStandsFarOffPastIt) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double v;
    int pixel;
  };
  const int far = int(kFarOffPixels);
  for (const Case c : {Case{12.7, 12}, Case{-12.7, -12}, Case{0.0, 0}, Case{708.0, 708},
                       Case{1e30, far}, Case{-1e30, -far}, Case{3.4e38, far}, Case{kInf, far},
                       Case{-kInf, -far}, Case{std::numeric_limits<double>::quiet_NaN(), -far}}) {
    EXPECT_EQ(WholePixel(c.v), c.pixel) << c.v;
  }
  // A mark's reach either side, and a scale of four, stay ints.
  EXPECT_LT(double(far) * 4 + 100, double(std::numeric_limits<int>::max()));
}

}  // namespace
}  // namespace elastica
