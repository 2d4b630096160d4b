#include "desktop/plain_surface.h"

#include <QPainter>
#include <QPen>
#include <QTransform>

#include "desktop/retained_picture.h"

namespace elastica {

PlainSurface::PlainSurface(QSize size, qreal devicePixelRatio, QColor background, QColor foreground)
    : image_((QSizeF(size) * devicePixelRatio).toSize(), QImage::Format_RGB32),
      background_(background),
      foreground_(foreground),
      ratio_(devicePixelRatio) {
  // The toolkit paints an image of a ratio below 1 as at 1: there the
  // scale is the painter's own.
  if (ratio_ >= 1) image_.setDevicePixelRatio(ratio_);
  image_.fill(background_);
}

void PlainSurface::Clear() { image_.fill(background_); }

void PlainSurface::Begin(QPainter& painter) const {
  painter.setPen(ShapePen(InkColour(ink_, background_, foreground_), ratio_));
  if (ratio_ < 1) painter.setTransform(QTransform::fromScale(ratio_, ratio_));
}

void PlainSurface::Circle(float x, float y, float radius) {
  QPainter painter(&image_);
  Begin(painter);
  painter.drawEllipse(QPointF(x, y), qreal(radius), qreal(radius));
}

void PlainSurface::Line(float x1, float y1, float x2, float y2) {
  QPainter painter(&image_);
  Begin(painter);
  painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

}  // namespace elastica
