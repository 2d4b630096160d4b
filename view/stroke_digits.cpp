#include "view/stroke_digits.h"

#include <array>
#include <cstdint>

namespace elastica {

namespace {

// The seven segments, a to g: top, upper right, lower right, bottom, lower
// left, upper left, middle; each from (x1, y1) to (x2, y2) in halves of the
// box (0 to 2 across and down).
struct Segment {
  std::uint8_t x1, y1, x2, y2;
};
constexpr std::array<Segment, 7> kSegments{{
    {0, 0, 2, 0},
    {2, 0, 2, 1},
    {2, 1, 2, 2},
    {0, 2, 2, 2},
    {0, 1, 0, 2},
    {0, 0, 0, 1},
    {0, 1, 2, 1},
}};
// Each digit's segments, bit N for segment N.
constexpr std::array<std::uint8_t, 10> kDigitSegments{
    0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
    0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111,
};

// A point takes half a digit's room.
constexpr float kPointAdvance = kDigitAdvance / 2;

}  // namespace

void DrawDigits(std::string_view text, float left, float top, DrawSurface& surface) {
  const float halfAcross = kDigitWidth / 2, halfDown = kDigitHeight / 2;
  float x = left;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      const std::uint8_t lit = kDigitSegments[std::size_t(c - '0')];
      for (std::size_t s = 0; s < kSegments.size(); ++s) {
        if ((lit >> s & 1U) == 0) continue;
        const Segment& g = kSegments[s];
        surface.Line(x + float(g.x1) * halfAcross, top + float(g.y1) * halfDown,
                     x + float(g.x2) * halfAcross, top + float(g.y2) * halfDown);
      }
    } else if (c == '.') {
      // A point: a pixel's line at the foot, between two digits.
      surface.Line(x, top + kDigitHeight, x + 1, top + kDigitHeight);
    }
    x += c == '.' ? kPointAdvance : kDigitAdvance;
  }
}

}  // namespace elastica
