// A place on a picture, from the world's floats, as a whole pixel. A mass
// can fly any distance off the picture (a gravity of 1e30) or out of the
// numbers altogether: its place then stands far off every picture, where
// no sum of a few pixels more or less, nor a scale of a few times, leaves
// an int.
#pragma once

namespace elastica {

inline constexpr double kFarOffPixels = 1 << 24;

// Towards zero, as a conversion to int goes; NaN as far off to the left.
inline int WholePixel(double v) {
  if (!(v > -kFarOffPixels)) return -int(kFarOffPixels);
  if (v > kFarOffPixels) return int(kFarOffPixels);
  return int(v);
}

}  // namespace elastica
