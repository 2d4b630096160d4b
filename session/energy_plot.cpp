#include "session/energy_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace elastica {

double EnergyPart(const Energies& e, std::size_t part) {
  switch (part) {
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

EnergySpan EnergySpan::Of(const EnergyGraph& graph) {
  return {.first = graph.first(),
          .axisLast = graph.axisLast(),
          .stride = graph.stride(),
          .mark = graph.mark(),
          .values = {graph.values().begin(), graph.values().end()}};
}

EnergyPlotLayout LayEnergyPlot(const EnergySpan& span, int width, int height, int margin) {
  EnergyPlotLayout laid;
  laid.first = span.first;
  laid.axisLast = span.axisLast;
  for (const Energies& e : span.values) {
    for (std::size_t i = 0; i < kEnergyParts; ++i) {
      if (!std::isfinite(EnergyPart(e, i))) continue;
      laid.low = std::min(laid.low, EnergyPart(e, i));
      laid.high = std::max(laid.high, EnergyPart(e, i));
    }
  }
  // The scale to a round figure, a tenth of its size: values that tremble
  // in their last bits leave it, and so every pixel, as it is.
  if (laid.high - laid.low < 1e-9) laid.high = laid.low + 1;
  const double step = std::pow(10.0, std::floor(std::log10(laid.high - laid.low)) - 1);
  laid.low = std::floor(laid.low / step) * step;
  laid.high = std::ceil(laid.high / step) * step;
  const double across = std::max(1, width - 2 * margin);
  const double down = std::max(1, height - 2 * margin);
  const double ticks = double(std::max<std::uint64_t>(1, span.axisLast - span.first));
  const auto y = [&](double v) {
    return margin + int(std::lround((laid.high - v) / (laid.high - laid.low) * down));
  };
  for (std::size_t i = 0; i < kEnergyParts; ++i) {
    std::vector<PlotPoint>& line = laid.lines[i];
    line.reserve(span.values.size());
    for (std::size_t t = 0; t < span.values.size(); ++t) {
      const double v = EnergyPart(span.values[t], i);
      line.push_back({margin + int(std::lround(double(t * span.stride) / ticks * across)),
                      std::isfinite(v) ? y(v) : EnergyPlotLayout::kNoPoint});
    }
  }
  laid.markX = margin + int(std::lround(double(span.mark - span.first) / ticks * across));
  laid.zeroY = y(0);
  return laid;
}

ChangedColumns ColumnsChanged(const EnergyPlotLayout& before, const EnergyPlotLayout& after) {
  // The k-th point stands in the same column whatever tick the axis starts
  // at: a graph that scrolled has moved only the points whose values differ
  // from their neighbours'. Another length or scale moves every point.
  if (before.axisLast - before.first != after.axisLast - after.first || before.low != after.low ||
      before.high != after.high) {
    return {.all = true, .span = std::nullopt};
  }
  int left = std::numeric_limits<int>::max(), right = std::numeric_limits<int>::min();
  const auto take = [&](int x) {
    left = std::min(left, x);
    right = std::max(right, x);
  };
  for (std::size_t i = 0; i < kEnergyParts; ++i) {
    const std::vector<PlotPoint>& a = before.lines[i];
    const std::vector<PlotPoint>& b = after.lines[i];
    for (std::size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
      if (k < a.size() && k < b.size() && a[k] == b[k]) continue;
      // The segments either side of a point that moved, came or went.
      for (const std::vector<PlotPoint>* line : {&a, &b}) {
        if (k < line->size()) take((*line)[k].x);
        if (k > 0 && k - 1 < line->size()) take((*line)[k - 1].x);
        if (k + 1 < line->size()) take((*line)[k + 1].x);
      }
    }
  }
  if (before.markX != after.markX) {
    take(before.markX);
    take(after.markX);
  }
  if (left > right) return {};
  return {.all = false, .span = std::pair(left, right)};
}

std::uint64_t TickAtColumn(const EnergySpan& span, std::uint64_t last, int x, int width,
                           int margin) {
  const double across = std::max(1, width - 2 * margin);
  const double share = std::clamp(double(x - margin) / across, 0.0, 1.0);
  const std::uint64_t tick =
      span.first + std::uint64_t(std::lround(share * double(span.axisLast - span.first)));
  return std::min(tick, last);
}

namespace {

// `v` written out by `format` ("%.60f", "%.60e").
std::string Written(const char* format, double v) {
  const int length = std::snprintf(nullptr, 0, format, v);
  std::string text(std::size_t(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, v);
  text.resize(std::size_t(length));
  return text;
}

// The digits of `exact`, which has a point, cut two after it, a tie away
// from zero, as a spreadsheet and a script's toFixed write it.
std::string TwoDecimals(const std::string& exact) {
  const std::size_t point = exact.find('.');
  bool up = exact[point + 3] >= '5';
  std::string figure = exact.substr(0, point + 3);
  for (std::size_t i = figure.size(); up && i-- > 0;) {
    if (figure[i] == '.') continue;
    if (figure[i] != '9') {
      ++figure[i];
      up = false;
      break;
    }
    figure[i] = '0';
    if (i == 0) figure.insert(0, 1, '1');
  }
  return figure;
}

}  // namespace

std::string EnergyFigure(double v) {
  if (!std::isfinite(v)) return std::string(kTooLargeToShow);
  const std::string sign = std::signbit(v) ? "-" : "";
  // From the exact expansion, which 60 decimals hold for every energy
  // that rounds to more than 0.00, and for every one past a million (at
  // most 40 digits).
  if (std::fabs(v) < kLeastScientificFigure)
    return sign + TwoDecimals(Written("%.60f", std::fabs(v)));
  // A runaway world's figures, up to 3e38, in as little room as the others.
  const std::string exact = Written("%.60e", std::fabs(v));
  const std::size_t e = exact.find('e');
  int power = std::stoi(exact.substr(e + 1));
  std::string figure = TwoDecimals(exact.substr(0, e));
  if (figure.size() > 4) {  // 9.995 up to 10.00
    figure = "1.00";
    ++power;
  }
  char tail[8];
  std::snprintf(tail, sizeof tail, "e%+03d", power);
  return sign + figure + tail;
}

EnergyBars BarsOf(const EnergyGraph& graph, int steps) {
  EnergyBars out{.largest = std::max(1e-9, graph.largest()), .bars = {}};
  for (std::size_t i = 0; i < kEnergyParts; ++i) {
    const double v = EnergyPart(graph.shown(), i);
    EnergyBar& bar = out.bars[i];
    bar.value = v;
    // Past the range, an empty bar: its figure says why.
    bar.steps =
        std::isfinite(v) ? std::clamp(int(std::lround(v / out.largest * steps)), 0, steps) : 0;
    bar.figure = EnergyFigure(v);
  }
  return out;
}

}  // namespace elastica
