// The drawing surface's image: a retained raster at a device pixel ratio.
//
// What never moves (the lines given to KeepStill: a scene's walls) is drawn
// once into a background, and each Clear restores from it only the area that
// the previous frame drew on, so a frame costs what moves in it, not the
// whole image. The picture is the same as filling the image and drawing
// everything again: shapes are drawn without antialiasing in one opaque
// colour, so the order in which they are laid down does not change a pixel.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <array>
#include <optional>
#include <vector>

#include "view/draw_surface.h"

namespace elastica {

class RasterSurface final : public DrawSurface {
 public:
  // size is in device-independent pixels. The image is laid anew when any of
  // these differ from before.
  void Reset(QSize size, qreal devicePixelRatio, QColor background, QColor foreground);

  // Lines that every frame draws in the same place: they go into the
  // background, and a frame's Line along one of them draws nothing more.
  void KeepStill(std::vector<LineSegment> lines);

  void Clear() override;
  void Circle(float x, float y, float radius) override;
  void Line(float x1, float y1, float x2, float y2) override;

  // Ends the frame: its drawing is in the image from now on. Returns the
  // area, in device-independent pixels, whose pixels may differ from the
  // frame before.
  QRect EndFrame();

  const QImage& image() const { return image_; }
  qreal devicePixelRatio() const { return dpr_; }

 private:
  QPainter& Painter();
  void Touch(QRectF area);
  // The background drawn again, and the image a copy of it: all of it changed.
  void LayAnew();

  QSize size_;
  qreal dpr_ = 1.0;
  QColor background_;
  QColor foreground_;
  std::vector<LineSegment> still_;
  QImage backgroundImage_;
  QImage image_;
  // Open from the first shape on, across frames.
  std::optional<QPainter> painter_;
  // The circles of this frame: every mass is drawn once for each spring that
  // ends on it, and the same circle drawn again changes no pixel.
  struct CircleKey {
    float x, y, radius;
    bool operator==(const CircleKey&) const = default;
  };
  static constexpr std::size_t kCirclesRemembered = 16;
  std::array<CircleKey, kCirclesRemembered> circles_{};
  std::size_t circleCount_ = 0;
  QRect drawn_;    // device pixels drawn on since the last Clear
  QRect changed_;  // device pixels changed since the last EndFrame
};

}  // namespace elastica
