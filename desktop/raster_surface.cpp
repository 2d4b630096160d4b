#include "desktop/raster_surface.h"

#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace elastica {

namespace {

// Pixels around a shape's outline that its 1-pixel pen may reach.
constexpr qreal kPenReach = 2.0;
// Beyond this many pixels from the image a line is clipped before drawing, so
// that the rasteriser never sees coordinates far outside its range.
constexpr qreal kFarAway = 65536.0;

// Clips the segment to the box (Liang-Barsky); false when nothing is left.
bool ClipToBox(QPointF& a, QPointF& b, const QRectF& box) {
  const qreal dx = b.x() - a.x(), dy = b.y() - a.y();
  qreal t0 = 0.0, t1 = 1.0;
  const qreal p[4] = {-dx, dx, -dy, dy};
  const qreal q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(),
                      box.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const qreal t = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const QPointF start = a;
  a = start + QPointF(dx, dy) * t0;
  b = start + QPointF(dx, dy) * t1;
  return true;
}

// Whether the box, grown by the pen's reach, meets the area; boxes of no
// width or height (straight lines) count.
bool Meets(const QRectF& box, const QRectF& area) {
  return box.left() - kPenReach <= area.right() && box.right() + kPenReach >= area.left() &&
         box.top() - kPenReach <= area.bottom() && box.bottom() + kPenReach >= area.top();
}

// A pen of one device-independent pixel, without antialiasing: crisp lines,
// and a picture that does not depend on the order of the shapes.
void Prepare(QPainter& painter, QColor foreground) {
  painter.setPen(QPen(foreground, 1.0));
  painter.setBrush(Qt::NoBrush);
}

}  // namespace

void RasterSurface::Reset(QSize size, qreal devicePixelRatio, QColor background,
                          QColor foreground) {
  if (size == size_ && devicePixelRatio == dpr_ && background == background_ &&
      foreground == foreground_ && !image_.isNull()) {
    return;
  }
  size_ = size;
  dpr_ = devicePixelRatio;
  background_ = background;
  foreground_ = foreground;
  LayAnew();
}

void RasterSurface::KeepStill(std::vector<LineSegment> lines) {
  still_ = std::move(lines);
  if (!image_.isNull()) LayAnew();
}

void RasterSurface::LayAnew() {
  painter_.reset();  // a frame in progress is dropped with the old image
  backgroundImage_ = QImage((QSizeF(size_) * dpr_).toSize(), QImage::Format_RGB32);
  backgroundImage_.setDevicePixelRatio(dpr_);
  backgroundImage_.fill(background_);
  {
    QPainter painter(&backgroundImage_);
    Prepare(painter, foreground_);
    for (const LineSegment& l : still_) painter.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
  }
  image_ = backgroundImage_.copy();
  circleCount_ = 0;
  drawn_ = QRect();
  changed_ = image_.rect();
}

QPainter& RasterSurface::Painter() {
  if (!painter_) {
    painter_.emplace(&image_);
    Prepare(*painter_, foreground_);
  }
  return *painter_;
}

void RasterSurface::Clear() {
  // The painter stays open from frame to frame: opening one allocates, five
  // times a frame. Someone who shares the image, though, makes the next
  // write give this surface a copy of its own, which the painter would not
  // follow: then a new one.
  if (!image_.isDetached()) painter_.reset();
  // Only what the last frame drew differs from the background.
  const QRect area = drawn_.intersected(image_.rect());
  if (!area.isEmpty()) {
    constexpr qsizetype kBytesPerPixel = 4;  // Format_RGB32
    const qsizetype offset = qsizetype(area.left()) * kBytesPerPixel;
    const auto bytes = std::size_t(qsizetype(area.width()) * kBytesPerPixel);
    for (int y = area.top(); y <= area.bottom(); ++y) {
      std::memcpy(image_.scanLine(y) + offset, backgroundImage_.constScanLine(y) + offset, bytes);
    }
  }
  changed_ |= area;
  drawn_ = QRect();
  circleCount_ = 0;
}

void RasterSurface::Touch(QRectF area) {
  const QRectF device(area.x() * dpr_ - kPenReach, area.y() * dpr_ - kPenReach,
                      area.width() * dpr_ + 2 * kPenReach, area.height() * dpr_ + 2 * kPenReach);
  const QRect inside = device.intersected(QRectF(image_.rect())).toAlignedRect();
  drawn_ |= inside;
  changed_ |= inside;
}

void RasterSurface::Circle(float x, float y, float radius) {
  const QRectF box(qreal(x) - radius, qreal(y) - radius, 2.0 * qreal(radius), 2.0 * qreal(radius));
  if (!Meets(box, QRectF(QPointF(0, 0), QSizeF(size_)))) {
    return;  // wholly off the image
  }
  const CircleKey key{x, y, radius};
  const auto seen = circles_.begin() + std::ptrdiff_t(circleCount_);
  if (std::find(circles_.begin(), seen, key) != seen) return;
  if (circleCount_ < kCirclesRemembered) circles_[circleCount_++] = key;
  Touch(box);
  Painter().drawEllipse(QPointF(x, y), qreal(radius), qreal(radius));
}

void RasterSurface::Line(float x1, float y1, float x2, float y2) {
  if (std::find(still_.begin(), still_.end(), LineSegment{x1, y1, x2, y2}) != still_.end()) {
    return;  // already in the background
  }
  QPointF a(x1, y1), b(x2, y2);
  const QRectF image(QPointF(0, 0), QSizeF(size_));
  if (!Meets(QRectF(a, b).normalized(), image)) {
    return;  // wholly off the image
  }
  const bool far =
      std::max({std::abs(a.x()), std::abs(a.y()), std::abs(b.x()), std::abs(b.y())}) > kFarAway;
  if (far &&
      !ClipToBox(a, b,
                 image.adjusted(-2 * kPenReach, -2 * kPenReach, 2 * kPenReach, 2 * kPenReach))) {
    return;
  }
  Touch(QRectF(a, b).normalized());
  Painter().drawLine(a, b);
}

QRect RasterSurface::EndFrame() {
  const QRect changed = changed_;
  changed_ = QRect();
  if (changed.isEmpty()) return {};
  // Device pixels back to device-independent ones, rounded outwards.
  return QRectF(changed.x() / dpr_, changed.y() / dpr_, changed.width() / dpr_,
                changed.height() / dpr_)
      .toAlignedRect();
}

}  // namespace elastica
