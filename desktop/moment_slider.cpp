#include "desktop/moment_slider.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace elastica {

namespace {

// A mark's height in pixels, below the groove's middle.
constexpr int kMarkHeight = 5;

}  // namespace

MomentSlider::MomentSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

int MomentSlider::Travel() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect groove =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
  const QRect handle =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  return std::max(1, groove.width() - handle.width());
}

QPoint MomentSlider::TravelStart() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect groove =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
  const QRect handle =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  return {groove.left() + handle.width() / 2, groove.center().y()};
}

void MomentSlider::SetMarks(std::vector<int> columns) {
  if (columns == marks_) return;
  marks_ = std::move(columns);
  update();
}

void MomentSlider::paintEvent(QPaintEvent* event) {
  QSlider::paintEvent(event);
  if (marks_.empty()) return;
  QPainter painter(this);
  painter.setPen(MomentColour());
  const QPoint start = TravelStart();
  for (const int column : marks_) {
    const int x = start.x() + column;
    painter.drawLine(x, start.y() + 2, x, start.y() + 2 + kMarkHeight);
  }
}

}  // namespace elastica
