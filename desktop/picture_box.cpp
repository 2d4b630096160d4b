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
  setFocusPolicy(Qt::StrongFocus);
  // Moves reach the program with or without a button held.
  setMouseTracking(true);
  // Painting covers every pixel from the image: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::ShowFrame(const std::vector<Shape>& shapes, const QString& notice) {
  // Follows the window onto a screen of another density, and a new palette.
  picture_.Reset(size(), devicePixelRatioF(), palette().color(backgroundRole()),
                 palette().color(foregroundRole()));
  const std::vector<QRect>& painted = picture_.Show(shapes);
  if (notice != notice_) {
    notice_ = notice;
    update();
    return;
  }
  for (const QRect& area : painted) update(area);
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (picture_.image().isNull()) {
    painter.fillRect(event->rect(), palette().color(backgroundRole()));  // before the first frame
    return;
  }
  const qreal dpr = picture_.devicePixelRatio();
  for (const QRect& area : event->region()) {
    const QRectF source(area.x() * dpr, area.y() * dpr, area.width() * dpr, area.height() * dpr);
    painter.drawImage(QRectF(area), picture_.image(), source);
  }
  if (!notice_.isEmpty()) {
    painter.setPen(palette().color(foregroundRole()));
    const int width = fontMetrics().horizontalAdvance(notice_);
    painter.drawText((this->width() - width) / 2, kNoticeBaseline, notice_);
  }
}

void PictureBox::mousePressEvent(QMouseEvent* event) { emit pressed(event->position()); }

void PictureBox::mouseMoveEvent(QMouseEvent* event) { emit moved(event->position()); }

void PictureBox::mouseReleaseEvent(QMouseEvent* event) { emit released(event->position()); }

}  // namespace elastica
