#include "desktop/energy_view.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "programs/tick_pacer.h"

namespace elastica {

namespace {

// The four in their order: bars top to bottom, lines drawn in this order.
constexpr std::array<const char*, 4> kNames{"Kinetic", "Gravity", "Springs", "Total"};
const std::array<QColor, 4> kColours{QColor(200, 40, 40), QColor(40, 90, 200), QColor(30, 150, 60),
                                     QColor(0, 0, 0)};
double Part(const Energies& e, std::size_t i) {
  switch (i) {
    case 0:
      return e.kinetic;
    case 1:
      return e.gravity;
    case 2:
      return e.springs;
    default:
      return e.total;
  }
}

// A bar is so many thousandths of the largest size any of the four takes
// in the graph.
constexpr int kBarSteps = 1000;
constexpr int kPlotMargin = 4;
constexpr QSize kPlotSize(480, 200);

QString Figure(double v) {
  return std::isfinite(v) ? QString::number(v, 'f', 2) : QString::fromUtf8(kTooLargeToShow);
}

// Where a line has no point: a value past the range, which is drawn as
// nothing rather than at an edge.
constexpr int kNoPoint = std::numeric_limits<int>::min();

}  // namespace

EnergyPlot::EnergyPlot(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("EnergyGraph"));
  setAccessibleName(QStringLiteral("Energy graph"));
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(kPlotSize);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void EnergyPlot::Show(const EnergyGraph& graph) {
  first_ = graph.first();
  last_ = graph.last();
  axisLast_ = graph.axisLast();
  mark_ = graph.mark();
  stride_ = graph.stride();
  values_.assign(graph.values().begin(), graph.values().end());
  Laid laid = Lay();
  UpdateChanged(laid_, laid);
  laid_ = std::move(laid);
  // What a screen reader hears of it: where the total stands.
  const QString words = QString::fromStdString(graph.Describe());
  if (accessibleDescription() != words) setAccessibleDescription(words);
}

EnergyPlot::Laid EnergyPlot::Lay() const {
  Laid laid;
  laid.first = first_;
  laid.axisLast = axisLast_;
  for (const Energies& e : values_) {
    for (std::size_t i = 0; i < 4; ++i) {
      if (!std::isfinite(Part(e, i))) continue;
      laid.low = std::min(laid.low, Part(e, i));
      laid.high = std::max(laid.high, Part(e, i));
    }
  }
  // The scale to a round figure, a tenth of its size: values that tremble
  // in their last bits leave it, and so every pixel, as it is.
  if (laid.high - laid.low < 1e-9) laid.high = laid.low + 1;
  const double step = std::pow(10.0, std::floor(std::log10(laid.high - laid.low)) - 1);
  laid.low = std::floor(laid.low / step) * step;
  laid.high = std::ceil(laid.high / step) * step;
  const double width = std::max(1, this->width() - 2 * kPlotMargin);
  const double height = std::max(1, this->height() - 2 * kPlotMargin);
  const double span = double(std::max<std::uint64_t>(1, axisLast_ - first_));
  const auto y = [&](double v) {
    return kPlotMargin + int(std::lround((laid.high - v) / (laid.high - laid.low) * height));
  };
  for (std::size_t i = 0; i < 4; ++i) {
    std::vector<QPoint>& line = laid.lines[i];
    line.reserve(values_.size());
    for (std::size_t t = 0; t < values_.size(); ++t) {
      const double v = Part(values_[t], i);
      line.emplace_back(kPlotMargin + int(std::lround(double(t * stride_) / span * width)),
                        std::isfinite(v) ? y(v) : kNoPoint);
    }
  }
  laid.markX = kPlotMargin + int(std::lround(double(mark_ - first_) / span * width));
  laid.zeroY = y(0);
  return laid;
}

void EnergyPlot::UpdateChanged(const Laid& before, const Laid& after) {
  // The k-th point stands in the same column whatever tick the axis starts
  // at: a graph that scrolled has moved only the points whose values differ
  // from their neighbours'. Another length or scale moves every point.
  if (before.axisLast - before.first != after.axisLast - after.first || before.low != after.low ||
      before.high != after.high) {
    update();
    return;
  }
  int left = std::numeric_limits<int>::max(), right = std::numeric_limits<int>::min();
  const auto take = [&](int x) {
    left = std::min(left, x);
    right = std::max(right, x);
  };
  for (std::size_t i = 0; i < 4; ++i) {
    const std::vector<QPoint>& a = before.lines[i];
    const std::vector<QPoint>& b = after.lines[i];
    for (std::size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
      if (k < a.size() && k < b.size() && a[k] == b[k]) continue;
      // The segments either side of a point that moved, came or went.
      for (const std::vector<QPoint>* line : {&a, &b}) {
        if (k < line->size()) take((*line)[k].x());
        if (k > 0 && k - 1 < line->size()) take((*line)[k - 1].x());
        if (k + 1 < line->size()) take((*line)[k + 1].x());
      }
    }
  }
  if (before.markX != after.markX) {
    take(before.markX);
    take(after.markX);
  }
  if (left > right) return;  // no pixel changes
  update(QRect(left - 2, 0, right - left + 5, height()));
}

void EnergyPlot::resizeEvent(QResizeEvent* event) {
  laid_ = Lay();
  QWidget::resizeEvent(event);
}

void EnergyPlot::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.fillRect(event->rect(), palette().base());
  painter.setPen(palette().mid().color());
  painter.drawLine(kPlotMargin, laid_.zeroY, width() - kPlotMargin, laid_.zeroY);
  for (std::size_t i = 0; i < 4; ++i) {
    painter.setPen(QPen(kColours[i], i == 3 ? 2 : 1));
    // A line in runs between the points it has.
    const std::vector<QPoint>& line = laid_.lines[i];
    for (std::size_t from = 0; from < line.size();) {
      std::size_t to = from;
      while (to < line.size() && line[to].y() != kNoPoint) ++to;
      if (to > from) painter.drawPolyline(line.data() + from, int(to - from));
      from = to + 1;
    }
  }
  painter.setPen(QPen(palette().highlight().color(), 1));
  painter.drawLine(laid_.markX, 0, laid_.markX, this->height());
  if (hasFocus()) {
    painter.setPen(QPen(palette().highlight().color(), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
  }
}

void EnergyPlot::SeekAt(int x) {
  const double width = std::max(1, this->width() - 2 * kPlotMargin);
  const double share = std::clamp(double(x - kPlotMargin) / width, 0.0, 1.0);
  const std::uint64_t tick =
      first_ + std::uint64_t(std::lround(share * double(axisLast_ - first_)));
  emit seeked(std::min(tick, last_));
}

void EnergyPlot::mousePressEvent(QMouseEvent* event) { SeekAt(int(event->position().x())); }

void EnergyPlot::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() != Qt::NoButton) SeekAt(int(event->position().x()));
}

void EnergyPlot::keyPressEvent(QKeyEvent* event) {
  const std::uint64_t page = kTicksPerSecond;
  switch (event->key()) {
    case Qt::Key_Left:
      emit seeked(mark_ > first_ ? mark_ - 1 : first_);
      break;
    case Qt::Key_Right:
      emit seeked(std::min(last_, mark_ + 1));
      break;
    case Qt::Key_PageUp:
      emit seeked(mark_ >= first_ + page ? mark_ - page : first_);
      break;
    case Qt::Key_PageDown:
      emit seeked(std::min(last_, mark_ + page));
      break;
    case Qt::Key_Home:
      emit seeked(first_);
      break;
    case Qt::Key_End:
      emit seeked(last_);
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

EnergyView::EnergyView(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::Tool), plot_(new EnergyPlot(this)) {
  setObjectName(QStringLiteral("EnergyView"));
  setWindowTitle(QStringLiteral("Energy"));
  auto* layout = new QVBoxLayout(this);
  auto* bars = new QGridLayout();
  for (std::size_t i = 0; i < 4; ++i) {
    auto* label = new QLabel(QString::fromLatin1(kNames[i]) + QLatin1Char(':'), this);
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("%1Energy").arg(QString::fromLatin1(kNames[i])));
    bar->setAccessibleName(QStringLiteral("%1 energy").arg(QString::fromLatin1(kNames[i])));
    bar->setRange(0, kBarSteps);
    bar->setFormat(Figure(0));
    QPalette colours = bar->palette();
    colours.setColor(QPalette::Highlight, kColours[i]);
    bar->setPalette(colours);
    label->setBuddy(bar);
    bars->addWidget(label, int(i), 0);
    bars->addWidget(bar, int(i), 1);
    bars_[i] = bar;
  }
  layout->addLayout(bars);
  auto* graphLabel = new QLabel(
      QStringLiteral("Energy over the ticks (click or arrows: go to a tick), in the world's units"),
      this);
  graphLabel->setBuddy(plot_);
  graphLabel->setWordWrap(true);
  layout->addWidget(graphLabel);
  layout->addWidget(plot_, 1);
  connect(plot_, &EnergyPlot::seeked, this, &EnergyView::seeked);
}

void EnergyView::Show(const EnergyGraph& graph) {
  double largest = 1e-9;
  for (const Energies& e : graph.values()) {
    for (std::size_t i = 0; i < 4; ++i) {
      if (std::isfinite(Part(e, i))) largest = std::max(largest, std::fabs(Part(e, i)));
    }
  }
  for (std::size_t i = 0; i < 4; ++i) {
    const double v = Part(graph.shown(), i);
    // Past the range, an empty bar: its figure says why.
    const int steps =
        std::isfinite(v) ? std::clamp(int(std::lround(v / largest * kBarSteps)), 0, kBarSteps) : 0;
    if (bars_[i]->value() != steps) bars_[i]->setValue(steps);
    const QString figure = Figure(v);
    if (bars_[i]->format() != figure) {
      bars_[i]->setFormat(figure);
      bars_[i]->setAccessibleDescription(figure);
    }
  }
  plot_->Show(graph);
}

void EnergyView::closeEvent(QCloseEvent* event) {
  emit closed();
  QWidget::closeEvent(event);
}

}  // namespace elastica
