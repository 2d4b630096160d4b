/*
 * Shows a graph of chosen quantities with energy bars, menus, a legend and readings, and reports
 * what the user asks for as signals. GraphView::Show brings the widgets in line with the graph,
 * and GraphPlot::Show has it laid out and marks the changed rectangles for repainting. Clicks,
 * keys and menus leave the graph itself alone: they emit signals, and their effect on the plot
 * appears at a later Show. Within GraphView::Show the bars are rebuilt before they are filled, and
 * the plot is laid out before the legend is read from it.
 */
#include "desktop/graph_view.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "desktop/moment_slider.h"
#include "programs/tick_pacer.h"
#include "session/energy_bars.h"

namespace elastica {

namespace {

// A colour of the graph's, or the text's own.
QColor ColourOf(const std::optional<Rgb>& colour, const QColor& text) {
  // An empty colour means the caller's fallback, so such a line follows the palette, on a dark
  // theme too.
  return colour ? QColor(colour->red, colour->green, colour->blue) : text;
}
// A bar is so many thousandths of the largest size any of the four takes
// in the graph.
constexpr int kBarSteps = 1000;
constexpr QSize kPlotSize(480, 240);
// A quantity up that is not drawn.
const QString kNone = QStringLiteral("none");

}  // namespace

// The opaque attribute set below stops Qt from clearing the widget first, so paintEvent has to
// fill the background itself.
GraphPlot::GraphPlot(QWidget* parent, ShownGraph& graph) : QWidget(parent), graph_(graph) {
  setObjectName(QStringLiteral("EnergyGraph"));
  setAccessibleName(QStringLiteral("Graph"));
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(kPlotSize);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Lays the graph out at the present size and keeps what that changed in repainted_. The two
// rectangles are optional and independent: either, both or neither may be set.
void GraphPlot::Show() {
  repainted_ = graph_.LayOut(width(), height());
  if (repainted_.all) update();
  for (const std::optional<PlotRect>& rect : {repainted_.below, repainted_.columns}) {
    if (rect) update(QRect(rect->x, rect->y, rect->width, rect->height));
  }
  // The description is composed in full each time but set only when it differs, so that a screen
  // reader isn't notified of the same words again.
  const Graph& graph = graph_.graph();
  // What a screen reader hears of it, the marks' readings too.
  const std::string marks = graph.MarksText();
  std::string described = graph.Words();
  if (!marks.empty()) described += " " + marks;
  const QString words = QString::fromStdString(described);
  if (accessibleDescription() != words) setAccessibleDescription(words);
}

// Qt repaints a resized widget by itself, so no update() is asked for here; the layout just has to
// fit the new size before paintEvent reads it.
void GraphPlot::resizeEvent(QResizeEvent* event) {
  repainted_ = graph_.LayOut(width(), height(), true);
  QWidget::resizeEvent(event);
}

// Paints from the stored layout, back to front: grid and figures, axes, lines, the shown tick, the
// marks and the focus frame. What comes later covers what came before, so the order matters. The
// clip keeps strokes inside the region Qt asked for, though whole labels and lines are drawn.
void GraphPlot::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.fillRect(event->rect(), palette().base());
  const QColor text = palette().text().color();
  QColor faint = palette().mid().color();
  faint.setAlpha(90);
  const int line = QFontMetrics(font()).height();
  const GraphLayout& laid = graph_.laidOut();
  const int radius = laid.dotRadius;
  // The round values up, a faint line across at each, their figures left.
  for (const AxisLabel& mark : laid.upLabels) {
    painter.setPen(faint);
    painter.drawLine(laid.left, mark.at, laid.right, mark.at);
    painter.setPen(text);
    // The box is one text line high and centred on the value: with a line of 16 and a value at 100
    // it starts at 92. It ends 6 pixels left of the axis.
    painter.drawText(QRect(0, mark.at - line / 2, laid.left - 6, line),
                     Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(mark.figure));
  }
  // The round values across, a stroke below the plot at each.
  for (const AxisLabel& mark : laid.acrossLabels) {
    painter.setPen(text);
    painter.drawLine(mark.at, laid.bottom, mark.at, laid.bottom + 4);
    painter.drawText(
        QRect(mark.at - kGraphLeastAcross / 2, laid.bottom + 5, kGraphLeastAcross, line),
        Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(mark.figure));
  }
  // The moments, as on the time bar's slider.
  painter.setPen(MomentColour());
  for (const int x : laid.momentX) painter.drawLine(x, laid.bottom + 1, x, laid.bottom + 4);
  // The title stands one text line lower than the figures, which begin at bottom + 5, so the two
  // never share a row.
  painter.drawText(QRect(laid.left, laid.bottom + 5 + line, laid.right - laid.left, line),
                   Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(laid.acrossTitle));
  painter.drawText(QRect(2, 0, width() - 4, kGraphAbove), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(laid.upTitle));
  painter.setPen(palette().mid().color());
  // A zero that lies outside the plot's range has no position, and its axis is left out.
  if (laid.zeroY != GraphLayout::kNoPoint) {
    painter.drawLine(laid.left, laid.zeroY, laid.right, laid.zeroY);
  }
  if (laid.zeroX != GraphLayout::kNoPoint) {
    painter.drawLine(laid.zeroX, laid.top, laid.zeroX, laid.bottom);
  }
  painter.setPen(text);
  painter.drawLine(laid.left, laid.top, laid.left, laid.bottom);
  painter.drawLine(laid.left, laid.bottom, laid.right, laid.bottom);
  // Over the time the points stand left to right: only those in the
  // columns painted again, and one either side, are drawn.
  const QRect painted = event->rect();
  for (std::size_t i = 0; i < laid.series; ++i) {
    painter.setPen(QPen(ColourOf(laid.colours[i], text), laid.widths[i]));
    const std::vector<PlotPoint>& points = laid.lines[i];
    std::size_t begin = 0, end = points.size();
    // The binary search needs x in rising order, which holds over time only. With another quantity
    // across, the line may turn back on itself, so all its points are drawn.
    if (laid.overTime) {
      const auto before = [](const PlotPoint& p, int x) { return p.x < x; };
      begin = std::size_t(std::lower_bound(points.begin(), points.end(), painted.left(), before) -
                          points.begin());
      end =
          std::size_t(std::lower_bound(points.begin(), points.end(), painted.right() + 1, before) -
                      points.begin());
      // One point more on each side keeps the segments that cross the edge. With points at 10, 20,
      // 30, 40, 50 and columns 25 to 35 painted, the search finds just 30; widened, it takes 20,
      // 30 and 40, and both segments through the band are drawn.
      begin = begin > 0 ? begin - 1 : 0;
      end = std::min(points.size(), end + 1);
    }
    // A line in runs between the points it has.
    std::vector<QPoint> run;
    for (std::size_t k = begin; k < end; ++k) {
      if (points[k].y != GraphLayout::kNoPoint) {
        run.emplace_back(points[k].x, points[k].y);
        continue;
      }
      // Ends the run at a missing point, so that no stroke bridges the gap; the run still open
      // after the last point is drawn below the loop.
      painter.drawPolyline(run.data(), int(run.size()));
      run.clear();
    }
    painter.drawPolyline(run.data(), int(run.size()));
  }
  // A negative column means the shown tick has no upright line; its dots below are tested on their
  // own and may still be drawn.
  if (laid.shownX >= 0) {
    painter.setPen(QPen(palette().highlight().color(), laid.shownWidth));
    painter.drawLine(laid.shownX, laid.top, laid.shownX, laid.bottom);
  }
  // The tick shown on each line: a dot in the line's colour, ringed.
  for (std::size_t i = 0; i < laid.series; ++i) {
    if (laid.dots[i].y == GraphLayout::kNoPoint) continue;
    // The pen in the background's colour makes the ring that sets the dot off from lines passing
    // under it.
    painter.setPen(palette().base().color());
    painter.setBrush(ColourOf(laid.colours[i], text));
    painter.drawEllipse(QPoint(laid.dots[i].x, laid.dots[i].y), radius, radius);
  }
  // The marks A and B: a dashed line over the time, a square on each line,
  // and the letter.
  for (std::size_t m = 0; m < 2; ++m) {
    const QString letter = m == 0 ? QStringLiteral("A") : QStringLiteral("B");
    // The dots left a filled brush behind; without this the squares would be filled in and hide
    // the lines under them.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(text, 1, Qt::DashLine));
    // The letter goes beside the dashed line where there is one. Otherwise the first line's square
    // carries it, further down, so that it isn't written once for each line.
    if (laid.abX[m] >= 0) {
      painter.drawLine(laid.abX[m], laid.top, laid.abX[m], laid.bottom);
      painter.drawText(QRect(laid.abX[m] + 2, laid.top, line, line), Qt::AlignLeft | Qt::AlignTop,
                       letter);
    }
    painter.setPen(QPen(text, 1));
    for (std::size_t i = 0; i < laid.series; ++i) {
      const PlotPoint& at = laid.abPoints[m][i];
      if (at.y == GraphLayout::kNoPoint) continue;
      // Centred on the point: radius 4 at x 50 spans 46 to 54.
      painter.drawRect(at.x - radius, at.y - radius, 2 * radius, 2 * radius);
      if (laid.abX[m] < 0 && i == 0) {
        painter.drawText(QRect(at.x + radius + 1, at.y - line, line, line),
                         Qt::AlignLeft | Qt::AlignBottom, letter);
      }
    }
  }
  // Drawn last so that nothing covers it, and one pixel in, so that the pen of 2 isn't cut off at
  // the widget's edge.
  if (hasFocus()) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().highlight().color(), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
  }
}

void GraphPlot::SeekAt(QPointF at, Qt::KeyboardModifiers modifiers) {
  const std::optional<std::uint64_t> tick =
      graph_.TickAt(int(std::lround(at.x())), int(std::lround(at.y())));
  // A place that stands for no tick sends nothing, so the shown tick and the marks stay as they
  // are.
  if (!tick) return;
  // Shift is asked first: with Shift and Ctrl both held the click moves A, not B.
  if ((modifiers & Qt::ShiftModifier) != 0) {
    emit marked(int(GraphMark::A), qint64(*tick));
  } else if ((modifiers & Qt::ControlModifier) != 0) {
    emit marked(int(GraphMark::B), qint64(*tick));
  } else {
    emit seeked(*tick);
  }
}

void GraphPlot::mousePressEvent(QMouseEvent* event) {
  SeekAt(event->position(), event->modifiers());
}

void GraphPlot::mouseMoveEvent(QMouseEvent* event) {
  // A drag goes the same way as a press, so holding Shift or Ctrl while dragging moves a mark
  // along.
  if (event->buttons() != Qt::NoButton) SeekAt(event->position(), event->modifiers());
}

void GraphPlot::wheelEvent(QWheelEvent* event) {
  // A purely sideways turn goes to QWidget, which ignores it, and so on to the scrolling page. An
  // upright turn stays accepted here, so the page doesn't scroll while the graph zooms.
  if (event->angleDelta().y() == 0) {
    QWidget::wheelEvent(event);
    return;
  }
  // One step for each event, whatever the size of the turn: the sign alone counts.
  emit zoomed(event->angleDelta().y() > 0);
}

// Steps start from the graph's shown tick and stay within first and last. A key that isn't handled
// goes to QWidget, which lets the parent have it.
void GraphPlot::keyPressEvent(QKeyEvent* event) {
  const std::uint64_t page = kTicksPerSecond;
  const Graph& graph = graph_.graph();
  const std::uint64_t first = graph.first(), mark = graph.shownTick(), last = graph.last();
  const int back = (event->modifiers() & Qt::ShiftModifier) != 0 ? -1 : 1;
  switch (event->key()) {
    case Qt::Key_Left:
      // Unsigned ticks: with first and mark both 0, subtracting before the test would wrap round
      // to a huge tick.
      emit seeked(mark > first ? mark - 1 : first);
      break;
    case Qt::Key_Right:
      // Stops at the end: with last and mark both 500 it asks for 500 again.
      emit seeked(std::min(last, mark + 1));
      break;
    case Qt::Key_PageUp:
      emit seeked(mark >= first + page ? mark - page : first);
      break;
    case Qt::Key_PageDown:
      emit seeked(std::min(last, mark + page));
      break;
    case Qt::Key_Home:
      emit seeked(first);
      break;
    case Qt::Key_End:
      emit seeked(last);
      break;
    case Qt::Key_X:
      emit stepChoice(true, back);
      break;
    case Qt::Key_Y:
      emit stepChoice(false, back);
      break;
    case Qt::Key_Plus:
    // On many keyboards + is Shift with =, so the plain key zooms in as well.
    case Qt::Key_Equal:
      emit zoomed(true);
      break;
    case Qt::Key_Minus:
      emit zoomed(false);
      break;
    case Qt::Key_A:
    case Qt::Key_B:
      emit marked(int(event->key() == Qt::Key_A ? GraphMark::A : GraphMark::B), qint64(mark));
      break;
    case Qt::Key_Delete:
      // -1 stands for no mark, which is why marked carries a signed tick. Both go, whichever of
      // them is set.
      emit marked(int(GraphMark::A), -1);
      emit marked(int(GraphMark::B), -1);
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

// The quantities are moved into quantities_, so the body reads the member, not the emptied
// parameter. Widgets are made with this as parent, but those laid out in the page are handed on to
// content_ by its layout. The connections use activated, which QComboBox emits for a user's pick
// and not for setCurrentIndex, so Show can correct the menus without sending the choice back as a
// request.
GraphView::GraphView(QWidget* parent, ShownGraph& graph, std::vector<Quantity> quantities)
    : QWidget(parent, Qt::Window | Qt::Tool),
      quantities_(std::move(quantities)),
      across_(new QComboBox(this)),
      span_(new QComboBox(this)),
      barsMenu_(new QComboBox(this)),
      barsGrid_(new QGridLayout()),
      plot_(new GraphPlot(this, graph)),
      marks_(new QLabel(this)),
      period_(new QLabel(this)),
      spoken_(new SpokenNotice(this)) {
  setObjectName(QStringLiteral("GraphView"));
  setWindowTitle(QStringLiteral("Energy"));
  // Everything in a page that scrolls where the screen is too small for
  // it (a laptop's at a scale factor of 2): the window fits the screen.
  content_ = new QWidget();
  auto* layout = new QVBoxLayout(content_);
  // The bars: the totals, or each mass and spring (a menu), laid out as the
  // graph says at each Show.
  auto* barsRow = new QHBoxLayout();
  auto* barsLabel = new QLabel(QStringLiteral("&Bars:"), this);
  barsMenu_->setObjectName(QStringLiteral("GraphBars"));
  barsMenu_->setAccessibleName(QStringLiteral("Bars"));
  barsMenu_->addItems({QStringLiteral("the totals"), QStringLiteral("each mass and spring")});
  barsLabel->setBuddy(barsMenu_);
  barsRow->addWidget(barsLabel);
  barsRow->addWidget(barsMenu_);
  barsRow->addStretch(1);
  layout->addLayout(barsRow);
  connect(barsMenu_, &QComboBox::activated, this, [this](int index) {
    emit barsChosen(index == 0 ? BarsShown::Totals : BarsShown::Parts);
  });
  layout->addLayout(barsGrid_);
  std::vector<EnergyBar> totals;
  // Empty totals give the window its bars before the first Show, which keeps them if the graph's
  // bars have the same names. The colour's index is the count so far: Kinetic takes 0, Total takes
  // 3.
  for (const char* name : {"Kinetic", "Gravity", "Springs", "Total"}) {
    totals.push_back({.name = name,
                      .value = 0,
                      .steps = 0,
                      .figure = {},
                      .colour = kGraphColours.at(totals.size())});
  }
  LayBars(totals, BarsShown::Totals);

  // What the graph shows: a quantity across, up to four up.
  QStringList names;
  for (const Quantity& quantity : quantities_)
    names << QString::fromStdString(QuantityName(quantity));
  // Across on a row of its own, the four up below it.
  auto* menus = new QGridLayout();
  auto* acrossLabel = new QLabel(QStringLiteral("&Across:"), this);
  across_->setObjectName(QStringLiteral("GraphAcross"));
  across_->setAccessibleName(QStringLiteral("Across"));
  across_->addItems(names);
  acrossLabel->setBuddy(across_);
  menus->addWidget(acrossLabel, 0, 0);
  menus->addWidget(across_, 0, 1);
  auto* upLabel = new QLabel(QStringLiteral("&Up:"), this);
  menus->addWidget(upLabel, 1, 0);
  for (std::size_t i = 0; i < kMostSeries; ++i) {
    auto* menu = new QComboBox(this);
    menu->setObjectName(QStringLiteral("GraphUp%1").arg(i + 1));
    menu->setAccessibleName(QStringLiteral("Up %1").arg(i + 1));
    // The first menu has no "none", so at least one quantity is always up. In the others every
    // quantity stands one row lower, an offset that the tooltips, Chosen and Show all have to
    // allow for.
    if (i > 0) menu->addItem(kNone);
    menu->addItems(names);
    menus->addWidget(menu, 1, int(i) + 1);
    up_[i] = menu;
  }
  upLabel->setBuddy(up_[0]);
  auto* spanLabel = new QLabel(QStringLiteral("&Span:"), this);
  span_->setObjectName(QStringLiteral("GraphSpan"));
  span_->setAccessibleName(QStringLiteral("Span"));
  for (const std::uint64_t ticks : kGraphSpans) {
    const std::uint64_t seconds = ticks / kTicksPerSecond;
    // Whole units, rounded down: 30 seconds reads "30 s", 300 seconds "5 min".
    span_->addItem(seconds >= 60 ? QStringLiteral("%1 min").arg(seconds / 60)
                                 : QStringLiteral("%1 s").arg(seconds));
  }
  // Its row is kGraphSpans.size(), one past the last fixed span. The handler below turns that row
  // into no span, and Show turns no span back into that row.
  span_->addItem(QStringLiteral("whole timeline"));
  spanLabel->setBuddy(span_);
  menus->addWidget(spanLabel, 0, 2, Qt::AlignRight);
  menus->addWidget(span_, 0, 3);
  menus->setColumnStretch(int(kMostSeries) + 1, 1);
  layout->addLayout(menus);
  connect(span_, &QComboBox::activated, this, [this](int index) {
    emit spanChosen(index < int(kGraphSpans.size()) ? std::optional(std::size_t(index))
                                                    : std::nullopt);
  });
  // Each quantity's meaning and unit, from the table of quantities, in
  // its item's tooltip.
  for (QComboBox* menu : {across_, up_[0], up_[1], up_[2], up_[3]}) {
    // Quantity 2 is row 2 in the across menu and the first up menu, but row 3 in the others, where
    // row 0 is "none".
    const int offset = menu == across_ || menu == up_[0] ? 0 : 1;
    for (std::size_t k = 0; k < quantities_.size(); ++k) {
      menu->setItemData(int(k) + offset, QString::fromStdString(QuantityMeaning(quantities_[k])),
                        Qt::ToolTipRole);
    }
  }
  for (QComboBox* menu : {across_, up_[0], up_[1], up_[2], up_[3]}) {
    connect(menu, &QComboBox::activated, this, [this] { emit chosen(Chosen()); });
  }

  // The legend: each line's quantity in its colour, with its value at the
  // tick shown.
  auto* legend = new QHBoxLayout();
  for (std::size_t i = 0; i < kMostSeries; ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("GraphLegend%1").arg(i + 1));
    if (const std::optional<Rgb>& colour = kGraphColours[i]) {
      QPalette colours = label->palette();
      colours.setColor(QPalette::WindowText, ColourOf(colour, QColor()));
      label->setPalette(colours);
    }
    legend->addWidget(label);
    legend_[i] = label;
  }
  legend->addStretch(1);
  layout->addLayout(legend);

  auto* graphLabel = new QLabel(
      QStringLiteral("Click or arrows: go to a tick. X and Y (Shift: back): what goes across and "
                     "up. + and - or the wheel: zoom. A and B, or a click with Shift or Ctrl: "
                     "mark a tick; Delete: no marks"),
      this);
  // Its keys, seen beside it; a screen reader hears the graph's own name
  // and words, and finds the keys in its tooltip.
  graphLabel->setWordWrap(true);
  plot_->setToolTip(graphLabel->text());
  layout->addWidget(graphLabel);
  layout->addWidget(plot_, 1);
  marks_->setObjectName(QStringLiteral("GraphMarks"));
  marks_->setWordWrap(true);
  marks_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(marks_);
  period_->setObjectName(QStringLiteral("GraphPeriod"));
  period_->setWordWrap(true);
  period_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(period_);
  // RoomForWords sets the height of exactly these; another wrapping label in the page belongs here
  // too.
  wrapped_ = {graphLabel, marks_, period_};
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("EnergyScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFocusPolicy(Qt::NoFocus);
  // The page is stretched to the view's width and height, and scrolls once the view is smaller
  // than the page's minimum.
  scroll_->setWidgetResizable(true);
  // Comes after the page has its layout, as QScrollArea requires, and makes the scroll area the
  // page's owner.
  scroll_->setWidget(content_);
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(0, 0, 0, 0);
  whole->addWidget(scroll_);
  // Tab goes through the menus, then to the graph.
  setTabOrder(across_, span_);
  setTabOrder(span_, up_[0]);
  // Each call puts its second widget right after its first, so the calls have to run in chain
  // order.
  for (std::size_t i = 1; i < kMostSeries; ++i) setTabOrder(up_[i - 1], up_[i]);
  setTabOrder(up_[kMostSeries - 1], plot_);
  connect(plot_, &GraphPlot::seeked, this, &GraphView::seeked);
  connect(plot_, &GraphPlot::stepChoice, this, &GraphView::StepChoice);
  connect(plot_, &GraphPlot::zoomed, this, &GraphView::zoomed);
  connect(plot_, &GraphPlot::marked, this, &GraphView::marked);
}

// Reads the menus into a choice. It needs at least one quantity: an empty menu's index of -1
// becomes a huge number and at() throws. Gaps close up: with "none" second and a quantity third,
// ys holds two entries, and the third menu's quantity becomes the second line.
GraphChoice GraphView::Chosen() const {
  GraphChoice choice{.x = quantities_.at(std::size_t(across_->currentIndex())), .ys = {}};
  choice.ys.push_back(quantities_.at(std::size_t(up_[0]->currentIndex())));
  for (std::size_t i = 1; i < kMostSeries; ++i) {
    if (up_[i]->currentIndex() > 0) {
      choice.ys.push_back(quantities_.at(std::size_t(up_[i]->currentIndex() - 1)));
    }
  }
  return choice;
}

void GraphView::StepChoice(bool across, int by) {
  QComboBox* menu = across ? across_ : up_[0];
  const int count = menu->count();
  // Adding count keeps the remainder from going negative: with 5 rows, a step of -1 from row 0
  // gives 4, and a step of 1 from row 4 gives 0. setCurrentIndex doesn't emit activated, so chosen
  // is emitted by hand below.
  menu->setCurrentIndex((menu->currentIndex() + by + count) % count);
  emit chosen(Chosen());
}

void GraphView::LayBars(const std::vector<EnergyBar>& bars, BarsShown shown) {
  // Deleting a widget also takes it out of barsGrid_. bars_ points at some of the same widgets, so
  // it has to be emptied along with barWidgets_.
  for (QWidget* widget : barWidgets_) delete widget;
  barWidgets_.clear();
  bars_.clear();
  barNames_.clear();
  // Kept so that Show can tell whether the next graph needs other bars or just other values.
  for (const EnergyBar& bar : bars) barNames_.push_back(bar.name);
  const std::vector<std::string>& names = barNames_;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const QString name = QString::fromStdString(names[i]);
    auto* label = new QLabel(name + QLatin1Char(':'), this);
    auto* bar = new QProgressBar(this);
    // The totals by their names ("KineticEnergy", "Kinetic energy"), the
    // rest by their quantities'.
    const bool totals = shown == BarsShown::Totals;
    bar->setObjectName(totals ? name + QStringLiteral("Energy") : name);
    bar->setAccessibleName(totals ? name + QStringLiteral(" energy") : name);
    bar->setRange(0, kBarSteps);
    bar->setFormat(QString::fromStdString(EnergyFigure(0)));
    QPalette colours = bar->palette();
    if (bars[i].colour) colours.setColor(QPalette::Highlight, ColourOf(bars[i].colour, QColor()));
    bar->setPalette(colours);
    label->setBuddy(bar);
    // Each mass and spring in two columns, so that the view keeps to a
    // screen's height.
    const int rows = totals ? int(names.size()) : int((names.size() + 1) / 2);
    // Fills the first pair of columns downwards, then the second. Seven parts make 4 rows, so part
    // 5 lands in row 1, its label in column 2 and its bar in column 3. Totals have as many rows as
    // bars and stay in one pair.
    barsGrid_->addWidget(label, int(i) % rows, 2 * (int(i) / rows));
    barsGrid_->addWidget(bar, int(i) % rows, 2 * (int(i) / rows) + 1);
    barWidgets_.push_back(label);
    barWidgets_.push_back(bar);
    bars_.push_back(bar);
  }
}

// Each widget is compared with the graph before it is set, so calling this at every tick costs
// little where nothing changed.
void GraphView::Show() {
  const Graph& graph = plot_->graph();
  const EnergyBars bars = BarsOf(graph, kBarSteps);
  std::vector<std::string> names;
  names.reserve(bars.bars.size());
  for (const EnergyBar& bar : bars.bars) names.push_back(bar.name);
  // After this the bars on screen match the graph's in number and order, which the loop below
  // relies on when it pairs them by index.
  if (names != barNames_) LayBars(bars.bars, graph.bars());
  const int barsIndex = graph.bars() == BarsShown::Totals ? 0 : 1;
  if (barsMenu_->currentIndex() != barsIndex) barsMenu_->setCurrentIndex(barsIndex);
  for (std::size_t i = 0; i < bars_.size(); ++i) {
    if (bars_[i]->value() != bars.bars[i].steps) bars_[i]->setValue(bars.bars[i].steps);
    const QString figure = QString::fromStdString(bars.bars[i].figure);
    if (bars_[i]->format() != figure) {
      bars_[i]->setFormat(figure);
      bars_[i]->setAccessibleDescription(figure);
    }
  }
  // Compared with the choice last shown, not with the menus, so an unchanged choice leaves the
  // menus untouched.
  if (graph.choice() != shownChoice_) {
    // The menus as the graph has it, from the command line too.
    shownChoice_ = graph.choice();
    const auto index = [this](const Quantity& q) {
      return int(std::find(quantities_.begin(), quantities_.end(), q) - quantities_.begin());
    };
    across_->setCurrentIndex(index(shownChoice_.x));
    for (std::size_t i = 0; i < kMostSeries; ++i) {
      const bool chosen = i < shownChoice_.ys.size();
      // For ys of quantities 2 and 0 the first menu goes to row 2, the second to row 1, and the
      // rest to row 0, "none".
      up_[i]->setCurrentIndex(chosen ? index(shownChoice_.ys[i]) + (i > 0 ? 1 : 0) : 0);
    }
  }
  const std::optional<std::size_t> span = graph.span();
  const int spanIndex = span ? int(*span) : int(kGraphSpans.size());
  if (span_->currentIndex() != spanIndex) span_->setCurrentIndex(spanIndex);
  // Has to come before the legend below, which reads the layout this call makes.
  plot_->Show();
  // The marks' readings, a line each quantity, read aloud as they change.
  const QString readings = QString::fromStdString(graph.MarksLines());
  // Spoken when the readings change and aren't empty, so taking the marks away is silent.
  if (marks_->text() != readings) {
    marks_->setText(readings);
    marks_->setVisible(!readings.isEmpty());
    // Follows setText, since the height is worked out from the new words.
    RoomForWords();
    if (!readings.isEmpty()) spoken_->Say(QString::fromStdString(graph.MarksText()));
  }
  const QString period = QString::fromStdString(graph.periodWords());
  if (period_->text() != period) {
    period_->setText(period);
    period_->setVisible(!period.isEmpty());
    RoomForWords();
  }
  for (std::size_t i = 0; i < kMostSeries; ++i) {
    const QString words =
        i < plot_->laidOut().series
            ? QStringLiteral("\u25A0 ") + QString::fromStdString(plot_->laidOut().legend[i])
            : QString();
    // A menu set to "none" leaves its legend label without words, and it is hidden so that it
    // takes no room in the row.
    if (legend_[i]->text() != words) legend_[i]->setText(words);
    legend_[i]->setVisible(!words.isEmpty());
  }
}

void GraphView::RoomForWords() {
  // A label that wraps asks its window's layout for no more than a line:
  // the plot would be drawn over the rest of it, or under it.
  const int across = content_->layout()->contentsRect().width();
  bool grown = false;
  for (QLabel* words : wrapped_) {
    const int room = words->text().isEmpty() ? 0 : words->heightForWidth(across);
    // Compared before the minimum is set on the next line; the other way round nothing would ever
    // count as grown. From a minimum of 16, words that now need 48 count, while shorter words
    // lower the minimum and leave the window's size alone.
    grown = grown || room > words->minimumHeight();
    if (words->minimumHeight() != room) words->setMinimumHeight(room);
  }
  // The window grows for them as far as its screen has room.
  if (grown && isVisible()) {
    const QSize wanted = sizeHint();
    // The resize brings resizeEvent and this method again. At the same width the minimums already
    // fit, so grown stays false and it ends there.
    if (wanted.height() > height()) resize(width(), wanted.height());
  }
}

QSize GraphView::sizeHint() const {
  // All of it, as far as the screen's free area holds it: the rest scrolls.
  QSize size = content_->sizeHint().expandedTo(content_->minimumSizeHint());
  if (const QScreen* shown = screen()) {
    const QRect frame = frameGeometry(), inside = geometry();
    // The screen has to hold the title bar and borders too. A frame of 500 by 640 round an inside
    // of 484 by 600 takes 16 by 40, so a free area of 1366 by 728 leaves 1350 by 688 for the
    // contents.
    const QSize decorations(std::max(0, frame.width() - inside.width()),
                            std::max(0, frame.height() - inside.height()));
    size = size.boundedTo(shown->availableGeometry().size() - decorations);
  }
  return size;
}

// 240 by 120, well under what the page wants, so the window may be made small and the scroll area
// reaches the rest.
QSize GraphView::minimumSizeHint() const { return {kPlotSize.width() / 2, kPlotSize.height() / 2}; }

// Another width wraps the words into another number of lines, so their heights are worked out
// again.
void GraphView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RoomForWords();
}

void GraphView::closeEvent(QCloseEvent* event) {
  // Sent before the event is accepted and the window hidden, so directly connected handlers run
  // while it is still on the screen.
  emit closed();
  QWidget::closeEvent(event);
}

}  // namespace elastica
