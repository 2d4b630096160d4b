#include "desktop/picture_box.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace elastica {

namespace {

// The notice's baseline, pixels from the top: centred across the picture,
// clear of the scenes' starting places at the top left and in the middle.
constexpr int kNoticeBaseline = 30;

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Picture1"));
  // Moves count with or without a button held.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent covers every pixel it is asked for with the image.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::MatchScreen() {
  // Follows the window onto a screen of another density.
  surface_.Reset(size(), devicePixelRatioF(), palette().color(backgroundRole()),
                 palette().color(foregroundRole()));
}

void PictureBox::SetBackground(std::function<void(DrawSurface&)> draw) {
  MatchScreen();
  surface_.SetBackground(std::move(draw));
  update();
}

void PictureBox::Clear() {
  MatchScreen();
  surface_.Clear();
}

void PictureBox::Circle(float x, float y, float radius) { surface_.Circle(x, y, radius); }

void PictureBox::Line(float x1, float y1, float x2, float y2) { surface_.Line(x1, y1, x2, y2); }

void PictureBox::Present() {
  const QRect changed = surface_.EndFrame();
  if (!changed.isEmpty()) update(changed);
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
  const QImage& image = surface_.image();
  const qreal dpr = surface_.devicePixelRatio();
  const QRect area = event->rect();
  const QRectF source(area.x() * dpr, area.y() * dpr, area.width() * dpr, area.height() * dpr);
  painter.drawImage(QRectF(area), image, source);
  if (!notice_.isEmpty()) {
    painter.setPen(palette().color(foregroundRole()));
    const int width = fontMetrics().horizontalAdvance(notice_);
    painter.drawText((this->width() - width) / 2, kNoticeBaseline, notice_);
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
