// What the scene needs of a drawing surface. Coordinates are pixels from the
// surface's top-left corner, y downwards; every shape is drawn in the
// surface's own foreground colour with a 1-pixel pen and no fill.
#pragma once

namespace elastica {

class DrawSurface {
 public:
  virtual ~DrawSurface() = default;
  // Fills the whole image with the background colour.
  virtual void Clear() = 0;
  virtual void Circle(float x, float y, float radius) = 0;
  virtual void Line(float x1, float y1, float x2, float y2) = 0;
};

}  // namespace elastica
