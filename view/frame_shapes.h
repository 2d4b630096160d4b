// A frame as the list of shapes drawn on it: about a dozen circles and ten
// lines. Two frames' lists tell which shapes moved, so that only those need
// to reach the screen, and nothing at all when none did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "view/draw_surface.h"

namespace elastica {

// What a shape is drawn in, in the order a picture draws them: what is
// drawn later is drawn over what came before. The scene's own shapes are
// all Scene; the rest are what a user may choose to see with it: a trail's
// four shades, oldest and faintest first, then the arrows and the names.
enum class Ink : std::uint8_t { Trail0, Trail1, Trail2, Trail3, Scene, Velocity, Pull, Name };
inline constexpr int kTrailShades = 4;

struct Shape {
  enum class Kind : std::uint8_t { Circle, Line } kind;
  Ink ink;
  // A circle: centre (a, b), radius c. A line: from (a, b) to (c, d). Pixels.
  float a, b, c, d;
  friend bool operator==(const Shape&, const Shape&) = default;

  // The smallest box that holds the shape's outline, pixels.
  struct Box {
    double left, top, right, bottom;
  };
  Box Bounds() const;
};

// A surface that keeps what is drawn on it, from its Clear on, in the ink
// set last (the scene's, until another is set).
class ShapeList final : public DrawSurface {
 public:
  // Room for a frame of either scene, so that a frame allocates nothing.
  static constexpr std::size_t kRoom = 64;
  ShapeList() { shapes_.reserve(kRoom); }

  void Clear() override { shapes_.clear(); }
  void Circle(float x, float y, float radius) override {
    shapes_.push_back({Shape::Kind::Circle, ink_, x, y, radius, 0.0f});
  }
  void Line(float x1, float y1, float x2, float y2) override {
    shapes_.push_back({Shape::Kind::Line, ink_, x1, y1, x2, y2});
  }
  void SetInk(Ink ink) { ink_ = ink; }
  void Add(const Shape& shape) { shapes_.push_back(shape); }
  void Reserve(std::size_t shapes) { shapes_.reserve(shapes); }
  // Puts the shapes from `first` on in the order of their inks, each ink's
  // in the order they were drawn.
  void SortFrom(std::size_t first);

  const std::vector<Shape>& shapes() const { return shapes_; }

 private:
  std::vector<Shape> shapes_;
  Ink ink_ = Ink::Scene;
};

}  // namespace elastica
