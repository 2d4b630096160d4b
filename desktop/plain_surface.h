// The straightforward surface: every clear fills the whole image and every
// shape gets a fresh painter. Kept as the reference that RasterSurface is
// checked and measured against.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

#include "view/draw_surface.h"
#include "view/frame_shapes.h"

namespace elastica {

class PlainSurface final : public DrawSurface {
 public:
  PlainSurface(QSize size, qreal devicePixelRatio, QColor background, QColor foreground);

  void Clear() override;
  void Circle(float x, float y, float radius) override;
  void Line(float x1, float y1, float x2, float y2) override;
  // The shapes from here on are drawn in the ink's colour (InkColour).
  void SetInk(Ink ink) { ink_ = ink; }

  const QImage& image() const { return image_; }

 private:
  // A painter for a shape, with the pen and, below a ratio of 1, the scale.
  void Begin(QPainter& painter) const;

  QImage image_;
  QColor background_;
  QColor foreground_;
  qreal ratio_;
  Ink ink_ = Ink::Scene;
};

}  // namespace elastica
