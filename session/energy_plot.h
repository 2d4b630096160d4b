// The energy graph laid out in a plot of so many pixels, once for the
// windows and the page, which only paint it: the scale rounded so that
// values trembling in their last bits move no pixel, a point for each of
// the graph's, none for a value past the range, the mark at the tick shown,
// the zero line, the columns that differ from another lay-out, the tick
// under a column; and the bars' lengths and figures.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/energy.h"
#include "session/energy_graph.h"

namespace elastica {

// Pixels all round the plot, in the windows and on the page.
inline constexpr int kEnergyPlotMargin = 4;
// The four in the order the bars stand and the lines are drawn.
inline constexpr std::size_t kEnergyParts = 4;
double EnergyPart(const Energies& e, std::size_t part);

// What is laid out: the graph's span, as EnergyGraph gives it.
struct EnergySpan {
  std::uint64_t first = 0, axisLast = 0, stride = 1, mark = 0;
  std::vector<Energies> values;
  static EnergySpan Of(const EnergyGraph& graph);
};

struct PlotPoint {
  int x, y;
  bool operator==(const PlotPoint&) const = default;
};

struct EnergyPlotLayout {
  // Where a line has no point: a value past the range, drawn as nothing.
  static constexpr int kNoPoint = std::numeric_limits<int>::min();
  std::array<std::vector<PlotPoint>, kEnergyParts> lines;
  int markX = -1, zeroY = 0;
  double low = 0, high = 1;
  std::uint64_t first = 0, axisLast = 0;
};

// In a plot `width` by `height` pixels with `margin` pixels all round.
EnergyPlotLayout LayEnergyPlot(const EnergySpan& span, int width, int height, int margin);

// The columns, left to right, to paint again from `before` to `after`: all
// of them (none given) where the axis or the scale changed, none where no
// pixel did; the segments either side of a point that moved, came or went,
// and the mark's columns.
struct ChangedColumns {
  bool all = false;
  std::optional<std::pair<int, int>> span;  // none: no pixel changes
};
ChangedColumns ColumnsChanged(const EnergyPlotLayout& before, const EnergyPlotLayout& after);

// The tick under column x, at most the last the graph has.
std::uint64_t TickAtColumn(const EnergySpan& span, std::uint64_t last, int x, int width,
                           int margin);

// Where an energy's figure turns to scientific notation: a million.
inline constexpr double kLeastScientificFigure = 1e6;
// An energy as its bar's figure: two decimals ("179.56", a tie away from
// zero); from a million on, three figures and the power of ten
// ("3.40e+38"); or that it is too large to show.
std::string EnergyFigure(double v);

// The bars: each energy at the tick shown as so many of `steps` of the
// largest any of the four has taken since the timeline began, as far as
// the graph has shown it (0 for one past the range), and its figure
// ("179.56", or that it is too large to show).
struct EnergyBar {
  double value;
  int steps;
  std::string figure;
};
struct EnergyBars {
  double largest;
  std::array<EnergyBar, kEnergyParts> bars;
};
EnergyBars BarsOf(const EnergyGraph& graph, int steps);

}  // namespace elastica
