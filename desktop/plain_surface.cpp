#include "desktop/plain_surface.h"

#include <QPainter>
#include <QPen>

namespace elastica {

PlainSurface::PlainSurface(QSize size, qreal devicePixelRatio, QColor background, QColor foreground)
    : image_((QSizeF(size) * devicePixelRatio).toSize(), QImage::Format_RGB32),
      background_(background),
      foreground_(foreground) {
  image_.setDevicePixelRatio(devicePixelRatio);
  image_.fill(background_);
}

void PlainSurface::Clear() { image_.fill(background_); }

void PlainSurface::Circle(float x, float y, float radius) {
  QPainter painter(&image_);
  painter.setPen(QPen(foreground_, 1.0));
  painter.drawEllipse(QPointF(x, y), qreal(radius), qreal(radius));
}

void PlainSurface::Line(float x1, float y1, float x2, float y2) {
  QPainter painter(&image_);
  painter.setPen(QPen(foreground_, 1.0));
  painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

}  // namespace elastica
