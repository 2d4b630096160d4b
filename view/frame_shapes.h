// A frame as the list of shapes drawn on it: about a dozen circles and ten
// lines. Two frames' lists tell which shapes moved, so that only those need
// to reach the screen, and nothing at all when none did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "view/draw_surface.h"

namespace elastica {

struct Shape {
  enum class Kind : std::uint8_t { Circle, Line } kind;
  // A circle: centre (a, b), radius c. A line: from (a, b) to (c, d). Pixels.
  float a, b, c, d;
  friend bool operator==(const Shape&, const Shape&) = default;

  // The smallest box that holds the shape's outline, pixels.
  struct Box {
    double left, top, right, bottom;
  };
  Box Bounds() const;
};

// A surface that keeps what is drawn on it, from its Clear on.
class ShapeList final : public DrawSurface {
 public:
  // Room for a frame of either scene, so that a frame allocates nothing.
  static constexpr std::size_t kRoom = 64;
  ShapeList() { shapes_.reserve(kRoom); }

  void Clear() override { shapes_.clear(); }
  void Circle(float x, float y, float radius) override {
    shapes_.push_back({Shape::Kind::Circle, x, y, radius, 0.0f});
  }
  void Line(float x1, float y1, float x2, float y2) override {
    shapes_.push_back({Shape::Kind::Line, x1, y1, x2, y2});
  }

  const std::vector<Shape>& shapes() const { return shapes_; }

 private:
  std::vector<Shape> shapes_;
};

}  // namespace elastica
