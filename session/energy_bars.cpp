#include "session/energy_bars.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace elastica {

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

EnergyBars BarsOf(const Graph& graph, int steps) {
  // The totals by the names of their parts of the world, the rest by
  // their quantities' names.
  constexpr std::array<const char*, kEnergyParts> kTotals{"Kinetic", "Gravity", "Springs", "Total"};
  EnergyBars out{.largest = std::max(1e-9, graph.largest()), .bars = {}};
  const bool totals = graph.bars() == BarsShown::Totals;
  for (std::size_t i = 0; i < graph.barValues().size(); ++i) {
    const double v = graph.barValues()[i];
    // In the colour of the line of its kind: kinetic, gravity, springs.
    std::size_t kind = i;
    if (!totals) {
      const Measure m = graph.barQuantities()[i].measure;
      kind = m == Measure::Kinetic ? 0 : m == Measure::Gravity ? 1 : 2;
    }
    // Past the range, an empty bar: its figure says why.
    out.bars.push_back(
        {.name = totals ? kTotals.at(i) : QuantityName(graph.barQuantities()[i]),
         .value = v,
         .steps =
             std::isfinite(v) ? std::clamp(int(std::lround(v / out.largest * steps)), 0, steps) : 0,
         .figure = EnergyFigure(v),
         .colour = kGraphColours.at(kind)});
  }
  return out;
}

}  // namespace elastica
