#include "desktop/picture_box.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPen>

namespace elastica {

namespace {

// Where the notice stands, pixels from the surface's top-left corner.
constexpr int kNoticeMargin = 12;

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Picture1"));
  // Moves count with or without a button held.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent covers every pixel with the image.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::MatchScreen() {
  const qreal dpr = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * dpr).toSize();
  if (image_.size() == pixels && image_.devicePixelRatio() == dpr) {
    return;
  }
  painter_.reset();
  image_ = QImage(pixels, QImage::Format_RGB32);
  image_.setDevicePixelRatio(dpr);
  image_.fill(palette().color(backgroundRole()));
}

QPainter& PictureBox::Painter() {
  if (!painter_) {
    MatchScreen();
    painter_.emplace(&image_);
    // No antialiasing: crisp 1-pixel lines, as on the surface the motion was made for.
    painter_->setPen(QPen(palette().color(foregroundRole()), 1.0));
    painter_->setBrush(Qt::NoBrush);
  }
  return *painter_;
}

void PictureBox::Clear() {
  painter_.reset();
  MatchScreen();
  image_.fill(palette().color(backgroundRole()));
}

void PictureBox::Circle(float x, float y, float radius) {
  Painter().drawEllipse(QPointF(x, y), qreal(radius), qreal(radius));
}

void PictureBox::Line(float x1, float y1, float x2, float y2) {
  Painter().drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PictureBox::Present() {
  painter_.reset();
  update();
}

void PictureBox::SetNotice(const QString& notice) {
  if (notice == notice_) {
    return;
  }
  notice_ = notice;
  update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (image_.isNull()) {
    painter.fillRect(event->rect(), palette().color(backgroundRole()));
  } else {
    painter.drawImage(QPointF(0, 0), image_);
  }
  if (!notice_.isEmpty()) {
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(kNoticeMargin, kNoticeMargin + fontMetrics().ascent(), notice_);
  }
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  MatchScreen();
}

void PictureBox::mousePressEvent(QMouseEvent* event) { emit pressed(event->position()); }

void PictureBox::mouseMoveEvent(QMouseEvent* event) { emit moved(event->position()); }

void PictureBox::mouseReleaseEvent(QMouseEvent* event) { emit released(event->position()); }

}  // namespace elastica
