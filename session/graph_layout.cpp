/*
 * Turns graph rows into pixel positions and label text, compares two such results to find what
 * needs painting again, and maps a point of the plot back to a tick. LayGraph fixes the inside
 * rectangle and the scale up first, then the axis across, which also yields one column per row.
 * The lines and marks come last because they read both axes. Points that can't be drawn carry
 * kNoPoint, which the comparison and the tick lookup skip.
 */
#include "session/graph_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "programs/tick_pacer.h"

namespace elastica {

GraphSpan GraphSpan::Of(const Graph& graph) {
  // The rows and moments are copied, so a span can be laid out after the graph has moved on. Index
  // 0 of both mark arrays is A and index 1 is B.
  return {.first = graph.first(),
          .axisLast = graph.axisLast(),
          .stride = graph.stride(),
          .shownTick = graph.shownTick(),
          .timelineFirst = graph.timelineFirst(),
          .choice = graph.choice(),
          .values = {graph.values().begin(), graph.values().end()},
          .shown = graph.shown(),
          .up = graph.up(),
          .across = graph.across(),
          .markTicks = {graph.markAt(GraphMark::A), graph.markAt(GraphMark::B)},
          .markRows = {graph.markRow(GraphMark::A), graph.markRow(GraphMark::B)},
          .moments = graph.momentTicks()};
}

// The step is the smallest of 1, 2, 5 or 10 times a power of ten that is no less than the range
// divided by `most`. For 0 to 7 with `most` 4, the least step is 1.75, so the step is 2 and the
// range becomes 0 to 8.
RoundScale RoundOut(Extent extent, int most) {
  if (extent.empty()) extent = {.low = 0, .high = 1};
  if (extent.high - extent.low < 1e-9 * std::max(1.0, std::fabs(extent.high))) {
    // One value: a range about it, a round figure of its size either way.
    const double size = std::max(1.0, std::fabs(extent.low));
    // One tenth of the value's power of ten: 250 gives 10, so the range becomes 240 to 260; zero
    // counts as size 1 and gives -0.1 to 0.1. Without this the range could be zero and its
    // logarithm below would fail.
    const double unit = std::pow(10.0, std::floor(std::log10(size)) - 1);
    extent = {.low = extent.low - unit, .high = extent.high + unit};
  }
  const double least = (extent.high - extent.low) / std::max(1, most);
  const double power = std::pow(10.0, std::floor(std::log10(least)));
  // Stands when even 5 times the power is too small: a least step of 7 gives 10.
  double step = 10 * power;
  for (const double times : {1.0, 2.0, 5.0}) {
    // A step's worth of rounding in the extent's last bits is no step more.
    if (times * power >= least * (1 - 1e-9)) {
      step = times * power;
      break;
    }
  }
  // The small allowances keep a bound that lies on a round value, give or take rounding, from
  // being pushed out by a whole step.
  return {.low = std::floor(extent.low / step + 1e-9) * step,
          .high = std::ceil(extent.high / step - 1e-9) * step,
          .step = step};
}

namespace {

// A round value's figure: as many decimals as its step has.
std::string AxisFigure(double v, double step) {
  char text[32];
  if (std::fabs(v) >= 1e6 || (v != 0 && std::fabs(v) < 1e-4)) {
    std::snprintf(text, sizeof text, "%.2g", v);
    return text;
  }
  // A step of 0.5 gives one decimal and a step of 20 gives none. The allowance keeps a logarithm
  // that falls a hair under a whole number from adding a decimal.
  const int decimals = std::max(0, -int(std::floor(std::log10(step) + 1e-9)));
  // Negative zero compares equal to zero, so it is printed without its sign.
  std::snprintf(text, sizeof text, "%.*f", decimals, v == 0 ? 0.0 : v);
  return text;
}

std::string Titled(const Quantity& q) {
  return QuantityName(q) + " (" + std::string(QuantityUnit(q)) + ")";
}

// A single quantity is named with its unit. Several share one title of their units alone, each
// once, in the order they first appear.
std::string UpTitle(const GraphChoice& choice) {
  if (choice.ys.size() == 1) return Titled(choice.ys[0]);
  std::vector<std::string_view> units;
  for (const Quantity& y : choice.ys) {
    if (std::find(units.begin(), units.end(), QuantityUnit(y)) == units.end()) {
      units.push_back(QuantityUnit(y));
    }
  }
  std::string title;
  for (const std::string_view unit : units) {
    if (!title.empty()) title += ", ";
    title += unit;
  }
  return title;
}

// The scale up, its round values and the zero line, and its title.
void LayUp(const GraphSpan& span, GraphLayout& laid) {
  const int down = laid.bottom - laid.top;
  // A plot 180 pixels high gets at most 5 steps' worth to choose from; one lower than
  // kGraphLeastUp still gets 1.
  const RoundScale up = RoundOut(span.up, std::max(1, down / kGraphLeastUp));
  laid.low = up.low;
  laid.high = up.high;
  laid.upAxis = Axis(up.low, up.high, laid.top, down, true);
  // Adding the step repeatedly gathers rounding, so the half step of slack keeps the top value
  // from being dropped.
  for (double v = up.low; v <= up.high + up.step / 2; v += up.step) {
    laid.upLabels.push_back({laid.upAxis.Pixel(v), AxisFigure(v, up.step)});
  }
  if (laid.low <= 0 && laid.high >= 0) laid.zeroY = laid.upAxis.Pixel(0);
  laid.upTitle = UpTitle(span.choice);
}

// Across, the ticks, their numbers in seconds (or ticks) from the
// timeline's first, and the moments among them; the points' columns.
void LayTime(const GraphSpan& span, int mostAcross, GraphLayout& laid, std::vector<int>& columns) {
  // At least one tick, since Axis::Pixel divides by the axis's size. The ticks are unsigned, so
  // axisLast must not lie before first.
  const double ticks = double(std::max<std::uint64_t>(1, span.axisLast - span.first));
  laid.acrossAxis = Axis(double(span.first), double(span.first) + ticks, laid.left,
                         laid.right - laid.left, false);
  const Axis& axis = laid.acrossAxis;
  const bool seconds = span.choice.x.measure == Measure::Time;
  const double unit = seconds ? kTicksPerSecond : 1;
  // Figures count from the timeline's first tick while the axis maps absolute ticks, so each
  // label's value is turned back into a tick to find its pixel.
  const double from = double(span.first - span.timelineFirst) / unit;
  const double to = double(span.axisLast - span.timelineFirst) / unit;
  const RoundScale time = RoundOut({.low = from, .high = to}, mostAcross);
  // The axis keeps its exact ends here and is not rounded out, so labels begin at the first round
  // value inside: from 3.2 with a step of 2, at 4.
  for (double v = std::ceil(from / time.step - 1e-9) * time.step; v <= to + 1e-9; v += time.step) {
    laid.acrossLabels.push_back({axis.Pixel(double(span.timelineFirst) + v * unit),
                                 AxisFigure(v, std::max(time.step, 1 / unit))});
  }
  for (std::size_t k = 0; k < columns.size(); ++k) {
    columns[k] = axis.Pixel(double(span.first + k * span.stride));
  }
  laid.shownX = axis.Pixel(double(span.shownTick));
  for (const std::uint64_t tick : span.moments) {
    const int x = axis.Pixel(double(tick));
    // Moments that fall on one column are marked once. Only the last column is compared, so this
    // relies on the ticks coming in order.
    if (x >= laid.left && x <= laid.right && (laid.momentX.empty() || laid.momentX.back() != x)) {
      laid.momentX.push_back(x);
    }
  }
}

// Across, one quantity's values: its scale, its round values and zero
// line; the points' columns.
void LayAgainst(const GraphSpan& span, int mostAcross, GraphLayout& laid,
                std::vector<int>& columns) {
  const RoundScale scale = RoundOut(span.across, mostAcross);
  laid.acrossLow = scale.low;
  laid.acrossHigh = scale.high;
  laid.acrossAxis = Axis(scale.low, scale.high, laid.left, laid.right - laid.left, false);
  const Axis& axis = laid.acrossAxis;
  for (double v = scale.low; v <= scale.high + scale.step / 2; v += scale.step) {
    laid.acrossLabels.push_back({axis.Pixel(v), AxisFigure(v, scale.step)});
  }
  if (scale.low <= 0 && scale.high >= 0) laid.zeroX = axis.Pixel(0);
  for (std::size_t k = 0; k < columns.size(); ++k) {
    // Column 0 of a row is the quantity across; those up are found through Graph::UpColumn.
    const double x = span.values[k][0];
    columns[k] = std::isfinite(x) ? axis.Pixel(x) : GraphLayout::kNoPoint;
  }
}

// Where a row stands on line i: at `column` over the time, or across at
// its own value; none for a value past the range.
PlotPoint PointOf(const GraphLayout& laid, const QuantityRow& values, int column, std::size_t i) {
  // In a plot of one quantity against another the column passed in is ignored, so callers may pass
  // -1.
  if (!laid.overTime) {
    column = std::isfinite(values[0]) ? laid.acrossAxis.Pixel(values[0]) : GraphLayout::kNoPoint;
  }
  const double v = values[Graph::UpColumn(i)];
  return std::isfinite(v) && column != GraphLayout::kNoPoint
             ? PlotPoint{column, laid.upAxis.Pixel(v)}
             : PlotPoint{GraphLayout::kNoPoint, GraphLayout::kNoPoint};
}

// Each line, its dot at the tick shown and its legend.
void LayLines(const GraphSpan& span, const std::vector<int>& columns, GraphLayout& laid) {
  for (std::size_t i = 0; i < laid.series; ++i) {
    std::vector<PlotPoint>& line = laid.lines[i];
    line.reserve(span.values.size());
    for (std::size_t k = 0; k < span.values.size(); ++k) {
      const double v = span.values[k][Graph::UpColumn(i)];
      const bool drawn = std::isfinite(v) && columns[k] != GraphLayout::kNoPoint;
      // Unlike PointOf, this keeps the column when only the value up is missing, so y is what
      // tells whether a point is drawn.
      line.push_back({columns[k], drawn ? laid.upAxis.Pixel(v) : GraphLayout::kNoPoint});
    }
    laid.dots[i] = PointOf(laid, span.shown, laid.shownX, i);
    laid.legend[i] =
        QuantityName(span.choice.ys[i]) + " " + GraphFigure(span.shown[Graph::UpColumn(i)]);
  }
}

// The marks A and B: their columns over the time, and their points.
void LayMarks(const GraphSpan& span, GraphLayout& laid) {
  for (std::size_t m = 0; m < 2; ++m) {
    // Filled before the early exits below, because a default point is 0, 0, a real pixel.
    laid.abPoints[m].fill({GraphLayout::kNoPoint, GraphLayout::kNoPoint});
    const std::optional<std::uint64_t>& tick = span.markTicks[m];
    const std::optional<QuantityRow>& values = span.markRows[m];
    if (!tick || !values) continue;
    const bool within = laid.overTime && *tick >= span.first && *tick <= span.axisLast;
    const int column = within ? laid.acrossAxis.Pixel(double(*tick)) : -1;
    laid.abX[m] = column;
    // Over the time, a mark off the axis has no points. Otherwise PointOf finds the column from
    // the mark's own row.
    if (laid.overTime && column < 0) continue;
    for (std::size_t i = 0; i < laid.series; ++i) {
      laid.abPoints[m][i] = PointOf(laid, *values, column, i);
    }
  }
}

}  // namespace

// The choice must hold at most kMostSeries quantities up, since the lines, dots and legend are
// arrays of that size. However small the window, the inside stays at least one pixel each way.
GraphLayout LayGraph(const GraphSpan& span, int width, int height) {
  GraphLayout laid;
  laid.first = span.first;
  laid.axisLast = span.axisLast;
  laid.series = span.choice.ys.size();
  laid.left = kGraphLeft;
  laid.top = kGraphAbove;
  laid.right = std::max(laid.left + 1, width - kGraphRight);
  laid.bottom = std::max(laid.top + 1, height - kGraphBelow);
  LayUp(span, laid);
  // A width of 800 leaves 726 pixels inside, hence 9.
  const int mostAcross = std::max(1, (laid.right - laid.left) / kGraphLeastAcross);
  laid.overTime = span.choice.OverTime();
  std::vector<int> columns(span.values.size());
  if (laid.overTime) {
    LayTime(span, mostAcross, laid, columns);
  } else {
    LayAgainst(span, mostAcross, laid, columns);
  }
  laid.acrossTitle = Titled(span.choice.x);
  LayLines(span, columns, laid);
  LayMarks(span, laid);
  return laid;
}

// Left and top are not compared, as LayGraph sets them to constants. Past the first test both
// layouts have the same number of series, so their lines can be compared pair by pair.
ChangedColumns ColumnsChanged(const GraphLayout& before, const GraphLayout& after) {
  // The k-th point stands in the same column whatever tick the axis starts
  // at: a graph over the time that scrolled has moved only the points
  // whose values differ from their neighbours'. Another length, scale or
  // set of words moves every point.
  if (before.axisLast - before.first != after.axisLast - after.first || before.low != after.low ||
      before.high != after.high || before.overTime != after.overTime ||
      before.acrossLow != after.acrossLow || before.acrossHigh != after.acrossHigh ||
      before.series != after.series || before.right != after.right ||
      before.bottom != after.bottom || before.upLabels != after.upLabels ||
      before.acrossTitle != after.acrossTitle || before.upTitle != after.upTitle ||
      before.abX != after.abX || before.abPoints != after.abPoints) {
    return {.all = true, .below = false, .span = std::nullopt};
  }
  ChangedColumns changed{
      .all = false,
      .below = before.acrossLabels != after.acrossLabels || before.momentX != after.momentX,
      .span = std::nullopt};
  // Starts inside out, so left stays greater than right until a column is taken.
  int left = std::numeric_limits<int>::max(), right = std::numeric_limits<int>::min();
  const auto take = [&](int x) {
    // kNoPoint is the least int and would stretch the span to it.
    if (x == GraphLayout::kNoPoint) return;
    left = std::min(left, x);
    right = std::max(right, x);
  };
  for (std::size_t i = 0; i < after.series; ++i) {
    const std::vector<PlotPoint>& a = before.lines[i];
    const std::vector<PlotPoint>& b = after.lines[i];
    // Runs to the longer line, so points added or dropped at the end count as changed.
    for (std::size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
      if (k < a.size() && k < b.size() && a[k] == b[k]) continue;
      // The segments either side of a point that moved, came or went.
      for (const std::vector<PlotPoint>* line : {&a, &b}) {
        // If a point at column 100 moves between neighbours at 90 and 110, the span covers 90 to
        // 110.
        if (k < line->size()) take((*line)[k].x);
        if (k > 0 && k - 1 < line->size()) take((*line)[k - 1].x);
        if (k + 1 < line->size()) take((*line)[k + 1].x);
      }
    }
    if (before.dots[i] != after.dots[i]) {
      take(before.dots[i].x);
      take(after.dots[i].x);
    }
  }
  if (before.shownX != after.shownX) {
    take(before.shownX);
    take(after.shownX);
  }
  if (left <= right) changed.span = std::pair(left, right);
  return changed;
}

std::optional<std::uint64_t> TickAtPoint(const GraphSpan& span, const GraphLayout& laid,
                                         std::uint64_t last, int x, int y) {
  if (span.choice.OverTime()) {
    // Share is clamped, so a click in the margins takes the nearest end of the axis.
    const double share = laid.acrossAxis.Share(x);
    const std::uint64_t tick =
        span.first + std::uint64_t(std::lround(share * double(span.axisLast - span.first)));
    // The axis may run on past the last tick, so the result is held to it.
    return std::min(tick, last);
  }
  std::optional<std::uint64_t> nearest;
  // Distances are compared squared, so no root is needed.
  double least = double(kGraphReach) * kGraphReach;
  for (std::size_t i = 0; i < laid.series; ++i) {
    for (std::size_t k = 0; k < laid.lines[i].size(); ++k) {
      const PlotPoint& p = laid.lines[i][k];
      if (p.y == GraphLayout::kNoPoint) continue;
      const double dx = p.x - x, dy = p.y - y, d = dx * dx + dy * dy;
      // The latest of points as near: where the motion last passed.
      if (d <= least) {
        least = d;
        // Row k stands for tick first + k * stride, the same rule LayTime uses for its columns.
        nearest = std::min(last, span.first + k * span.stride);
      }
    }
  }
  return nearest;
}

// The two rectangles may overlap, as the columns run the plot's full height, numbers included.
GraphRepaint RepaintOf(const ChangedColumns& changed, const GraphLayout& laid, int width,
                       int height) {
  if (changed.all) return {.all = true, .below = std::nullopt, .columns = std::nullopt};
  GraphRepaint repaint;
  if (changed.below) {
    repaint.below = PlotRect{0, laid.bottom + 1, width, height - laid.bottom - 1};
  }
  if (changed.span) {
    // Room for a dot or a square either side, and for their outlines.
    const auto [left, right] = *changed.span;
    // A single changed column at 100 gives x 95 and width 11, which is 5 pixels either side: the
    // radius of 3 and 2 more.
    repaint.columns =
        PlotRect{left - kGraphDotRadius - 2, 0, right - left + 2 * kGraphDotRadius + 5, height};
  }
  return repaint;
}

}  // namespace elastica
