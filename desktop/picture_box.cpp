#include "desktop/picture_box.h"

#include <QPainter>

namespace elastica {

namespace {

// The notice's baseline, pixels from the top: centred across the picture,
// clear of the scenes' starting places at the top left and in the middle.
constexpr int kNoticeBaseline = 30;

}  // namespace

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent),
      window_(new PictureWindow(*this)),
      container_(QWidget::createWindowContainer(window_, this)) {
  setObjectName(QStringLiteral("Picture1"));
  setFocusPolicy(Qt::StrongFocus);
  container_->setFocusPolicy(Qt::NoFocus);
  container_->lower();
}

void PictureBox::MatchScreen() {
  // Follows the window onto a screen of another density.
  surface_.Reset(size(), devicePixelRatioF(), palette().color(backgroundRole()),
                 palette().color(foregroundRole()));
}

void PictureBox::SetBackground(std::function<void(DrawSurface&)> draw) {
  MatchScreen();
  surface_.SetBackground(std::move(draw));
  window_->PutOnScreen(rect());
}

void PictureBox::Clear() {
  MatchScreen();
  surface_.Clear();
}

void PictureBox::Circle(float x, float y, float radius) { surface_.Circle(x, y, radius); }

void PictureBox::Line(float x1, float y1, float x2, float y2) { surface_.Line(x1, y1, x2, y2); }

void PictureBox::Present() {
  const QRect changed = surface_.EndFrame();
  if (!changed.isEmpty()) window_->PutOnScreen(changed);
}

void PictureBox::SetNotice(const QString& notice) {
  if (notice == notice_) {
    return;
  }
  notice_ = notice;
  window_->PutOnScreen(rect());
}

void PictureBox::Paint(QPainter& painter, const QRect& area) const {
  const QImage& image = surface_.image();
  const qreal dpr = surface_.devicePixelRatio();
  const QRectF source(area.x() * dpr, area.y() * dpr, area.width() * dpr, area.height() * dpr);
  painter.drawImage(QRectF(area), image, source);
  if (!notice_.isEmpty()) {
    // Antialiased text drawn again over itself darkens: only inside the area.
    painter.setClipRect(area);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    const int width = fontMetrics().horizontalAdvance(notice_);
    painter.drawText((this->width() - width) / 2, kNoticeBaseline, notice_);
  }
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  MatchScreen();
  container_->setGeometry(rect());
}

}  // namespace elastica
