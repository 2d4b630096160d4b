// What a graph shows: one quantity across (the time, by default) and up to
// four up, chosen from the table of quantities; written and read as the
// command line's --graph and the page's address take it: "X:Y1,Y2", the
// quantities by name ("t:m1.y,m1.vy", "m1.y:m1.vy" for a phase plot).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/physics.h"
#include "programs/quantities.h"

namespace elastica {

// The most quantities up a graph draws at once.
inline constexpr std::size_t kMostSeries = 4;

struct GraphChoice {
  Quantity x{Measure::Time, 0};
  std::vector<Quantity> ys;  // 1 to kMostSeries

  // The first choice: the four energies against the time.
  static GraphChoice Energies();
  // Whether across is the time, in seconds or in ticks: a graph over the
  // timeline, not a plot of one quantity against another.
  bool OverTime() const { return x.measure == Measure::Tick || x.measure == Measure::Time; }
  friend bool operator==(const GraphChoice&, const GraphChoice&) = default;
};

// Whether every quantity of it is one of a program of this form (the
// chain has fewer springs than wobble).
bool ChoiceFits(const GraphChoice& choice, const StepForm& form);
// "t:kinetic,gravity,springs,total".
std::string GraphChoiceText(const GraphChoice& choice);
// The choice `text` names in a program of this form, or what is wrong with
// it ("m9.y is no quantity of wobble; ..." with the names it knows).
std::variant<GraphChoice, std::string> ReadGraphChoice(std::string_view text, const StepForm& form);

}  // namespace elastica
