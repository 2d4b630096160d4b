#include "desktop/moment_slider.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

namespace elastica {

namespace {

// A mark's height in pixels, below the groove's middle.
constexpr int kMarkHeight = 5;

}  // namespace

MomentSlider::MomentSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

MomentSlider::Track MomentSlider::TrackOf() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect groove =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
  const QRect handle =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  return {.left = groove.left() + handle.width() / 2,
          .middle = groove.center().y(),
          .travel = std::max(1, groove.width() - handle.width())};
}

int MomentSlider::Travel() const { return TrackOf().travel; }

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
  const Track track = TrackOf();
  for (const int column : marks_) {
    const int x = track.left + column;
    painter.drawLine(x, track.middle + 2, x, track.middle + 2 + kMarkHeight);
  }
}

}  // namespace elastica
