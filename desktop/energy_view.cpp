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
// A bar is so many thousandths of the largest size any of the four takes
// in the graph.
constexpr int kBarSteps = 1000;
constexpr int kPlotMargin = kEnergyPlotMargin;
constexpr QSize kPlotSize(480, 200);

}  // namespace

EnergyPlot::EnergyPlot(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("EnergyGraph"));
  setAccessibleName(QStringLiteral("Energy graph"));
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(kPlotSize);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void EnergyPlot::Show(const EnergyGraph& graph) {
  span_ = EnergySpan::Of(graph);
  last_ = graph.last();
  EnergyPlotLayout laid = Lay();
  const ChangedColumns changed = ColumnsChanged(laid_, laid);
  if (changed.all) {
    update();
  } else if (changed.span) {
    const auto [left, right] = *changed.span;
    update(QRect(left - 2, 0, right - left + 5, height()));
  }
  laid_ = std::move(laid);
  // What a screen reader hears of it: where the total stands.
  const QString words = QString::fromStdString(graph.Describe());
  if (accessibleDescription() != words) setAccessibleDescription(words);
}

EnergyPlotLayout EnergyPlot::Lay() const {
  return LayEnergyPlot(span_, width(), height(), kPlotMargin);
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
    std::vector<QPoint> run;
    for (const PlotPoint& point : laid_.lines[i]) {
      if (point.y != EnergyPlotLayout::kNoPoint) {
        run.emplace_back(point.x, point.y);
        continue;
      }
      painter.drawPolyline(run.data(), int(run.size()));
      run.clear();
    }
    painter.drawPolyline(run.data(), int(run.size()));
  }
  painter.setPen(QPen(palette().highlight().color(), 1));
  painter.drawLine(laid_.markX, 0, laid_.markX, this->height());
  if (hasFocus()) {
    painter.setPen(QPen(palette().highlight().color(), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
  }
}

void EnergyPlot::SeekAt(int x) { emit seeked(TickAtColumn(span_, last_, x, width(), kPlotMargin)); }

void EnergyPlot::mousePressEvent(QMouseEvent* event) { SeekAt(int(event->position().x())); }

void EnergyPlot::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() != Qt::NoButton) SeekAt(int(event->position().x()));
}

void EnergyPlot::keyPressEvent(QKeyEvent* event) {
  const std::uint64_t page = kTicksPerSecond;
  switch (event->key()) {
    case Qt::Key_Left:
      emit seeked(span_.mark > span_.first ? span_.mark - 1 : span_.first);
      break;
    case Qt::Key_Right:
      emit seeked(std::min(last_, span_.mark + 1));
      break;
    case Qt::Key_PageUp:
      emit seeked(span_.mark >= span_.first + page ? span_.mark - page : span_.first);
      break;
    case Qt::Key_PageDown:
      emit seeked(std::min(last_, span_.mark + page));
      break;
    case Qt::Key_Home:
      emit seeked(span_.first);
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
    bar->setFormat(QString::fromStdString(EnergyFigure(0)));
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
  const EnergyBars bars = BarsOf(graph, kBarSteps);
  for (std::size_t i = 0; i < kEnergyParts; ++i) {
    if (bars_[i]->value() != bars.bars[i].steps) bars_[i]->setValue(bars.bars[i].steps);
    const QString figure = QString::fromStdString(bars.bars[i].figure);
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
