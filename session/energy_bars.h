// The bars beside a graph: each energy at the tick shown as a share of the
// largest any of the four has taken since the timeline began, as far as
// the graph has shown it, and its figure; laid out once for the windows and
// the page.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/energy.h"
#include "session/graph.h"
#include "session/graph_layout.h"

namespace elastica {

// The four totals in the order the bars stand: kinetic, gravity, springs,
// total.
inline constexpr std::size_t kEnergyParts = 4;

// Where an energy's figure turns to scientific notation: a million.
inline constexpr double kLeastScientificFigure = 1e6;
// An energy as its bar's figure: two decimals ("179.56", a tie away from
// zero); from a million on, three figures and the power of ten
// ("3.40e+38"); or that it is too large to show.
std::string EnergyFigure(double v);

// Each energy the bars show (the four totals, or each mass's and each
// spring's) as so many of `steps` of the largest (0 for one past the
// range), its name ("Kinetic", "m1.kinetic") and its figure ("179.56", or
// that it is too large to show), and its colour, its kind's line's.
struct EnergyBar {
  std::string name;
  double value;
  int steps;
  std::string figure;
  std::optional<Rgb> colour;
};
struct EnergyBars {
  double largest;
  std::vector<EnergyBar> bars;
};
EnergyBars BarsOf(const Graph& graph, int steps);

}  // namespace elastica
