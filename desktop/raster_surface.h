// The drawing surface's image: a retained raster at a device pixel ratio.
//
// What never moves (the walls) is drawn once into a background that each
// Clear lays down, and Clear restores only the area that the previous frame
// drew on, so a frame costs what moves in it, not the whole image. The
// picture is the same as filling the image and drawing everything again:
// shapes are drawn without antialiasing in one opaque colour, so the order
// in which they are laid down does not change a pixel.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <array>
#include <functional>
#include <optional>

#include "view/draw_surface.h"

namespace elastica {

class RasterSurface final : public DrawSurface {
 public:
  // size is in device-independent pixels.
  void Reset(QSize size, qreal devicePixelRatio, QColor background, QColor foreground);

  // What draw puts on a surface becomes part of every Clear.
  void SetBackground(std::function<void(DrawSurface&)> draw);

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
  void DrawBackground();
  // The background again, and the image as a copy of it: the whole image changed.
  void LayAnew();

  QSize size_;
  qreal dpr_ = 1.0;
  QColor background_;
  QColor foreground_;
  QImage image_;
  QImage backgroundImage_;
  std::function<void(DrawSurface&)> drawBackground_;
  std::optional<QPainter> painter_;
  // The circles of this frame: every mass is drawn once for each spring it
  // ends, and the same circle drawn again changes no pixel.
  struct CircleKey {
    float x, y, radius;
    bool operator==(const CircleKey&) const = default;
  };
  static constexpr std::size_t kCirclesRemembered = 16;
  std::array<CircleKey, kCirclesRemembered> circles_{};
  std::size_t circleCount_ = 0;

  // Lines wait for the end of the frame and are drawn in one call, which
  // saves the rasteriser's setup for each; the order of opaque shapes of one
  // colour changes no pixel.
  static constexpr std::size_t kLinesBatched = 16;
  std::array<QLineF, kLinesBatched> lines_{};
  std::size_t lineCount_ = 0;
  void DrawPendingLines();

  QRect drawn_;    // device pixels drawn on since the last Clear
  QRect changed_;  // device pixels changed since the last EndFrame
};

}  // namespace elastica
