#include "desktop/energy_view.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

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

QString Figure(double v) { return QString::number(v, 'f', 2); }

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
  mark_ = graph.mark();
  values_.assign(graph.values().begin(), graph.values().end());
  const std::array<QPolygon, 4> lines = lines_;
  const int markX = markX_;
  Lay();
  // What a screen reader hears of it: where the total stands.
  const QString words = QString::fromStdString(graph.Describe());
  if (accessibleDescription() != words) setAccessibleDescription(words);
  if (lines != lines_ || markX != markX_) update();
}

void EnergyPlot::Lay() {
  low_ = 0;
  high_ = 0;
  for (const Energies& e : values_) {
    for (std::size_t i = 0; i < 4; ++i) {
      low_ = std::min(low_, Part(e, i));
      high_ = std::max(high_, Part(e, i));
    }
  }
  if (high_ - low_ < 1e-9) high_ = low_ + 1;
  const double width = std::max(1, this->width() - 2 * kPlotMargin);
  const double height = std::max(1, this->height() - 2 * kPlotMargin);
  const double span = double(std::max<std::uint64_t>(1, last_ - first_));
  for (std::size_t i = 0; i < 4; ++i) {
    QPolygon& line = lines_[i];
    line.clear();
    for (std::size_t t = 0; t < values_.size(); ++t) {
      const QPoint p(
          kPlotMargin + int(std::lround(double(t) / span * width)),
          kPlotMargin + int(std::lround((high_ - Part(values_[t], i)) / (high_ - low_) * height)));
      // One point a pixel column and height: a flat line is two points.
      if (line.size() >= 2 && line[line.size() - 1].y() == p.y() &&
          line[line.size() - 2].y() == p.y()) {
        line[line.size() - 1] = p;
      } else if (line.isEmpty() || line.back() != p) {
        line.append(p);
      }
    }
  }
  markX_ = kPlotMargin + int(std::lround(double(mark_ - first_) / span * width));
}

void EnergyPlot::resizeEvent(QResizeEvent* event) {
  Lay();
  QWidget::resizeEvent(event);
}

void EnergyPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  painter.setPen(palette().mid().color());
  // The zero line, where it is in sight.
  const double height = std::max(1, this->height() - 2 * kPlotMargin);
  const int zero = kPlotMargin + int(std::lround(high_ / (high_ - low_) * height));
  painter.drawLine(kPlotMargin, zero, width() - kPlotMargin, zero);
  for (std::size_t i = 0; i < 4; ++i) {
    painter.setPen(QPen(kColours[i], i == 3 ? 2 : 1));
    painter.drawPolyline(lines_[i]);
  }
  painter.setPen(QPen(palette().highlight().color(), 1));
  painter.drawLine(markX_, 0, markX_, this->height());
  if (hasFocus()) {
    painter.setPen(QPen(palette().highlight().color(), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
  }
}

void EnergyPlot::SeekAt(int x) {
  const double width = std::max(1, this->width() - 2 * kPlotMargin);
  const double share = std::clamp(double(x - kPlotMargin) / width, 0.0, 1.0);
  emit seeked(first_ + std::uint64_t(std::lround(share * double(last_ - first_))));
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
    for (std::size_t i = 0; i < 4; ++i) largest = std::max(largest, std::fabs(Part(e, i)));
  }
  for (std::size_t i = 0; i < 4; ++i) {
    const double v = Part(graph.shown(), i);
    const int steps = std::clamp(int(std::lround(v / largest * kBarSteps)), 0, kBarSteps);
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
