/*
 * Writes a graph's choice of quantities as text, reads such text back, and checks a choice against
 * the quantities a program's form has. Reading looks up each name in the given form, so a choice
 * it returns names only quantities found there; text it can't accept comes back as a message that
 * says why.
 */
#include "session/graph_choice.h"

#include <algorithm>
#include <optional>

namespace elastica {

GraphChoice GraphChoice::Energies() {
  return {.x = {Measure::Time, 0},
          .ys = {{Measure::KineticTotal, 0},
                 {Measure::GravityTotal, 0},
                 {Measure::SpringsTotal, 0},
                 {Measure::Total, 0}}};
}

bool ChoiceFits(const GraphChoice& choice, const StepForm& form) {
  // The table is built once, then searched for the quantity across and for each one up; an empty
  // ys passes, as there is nothing in it to fail.
  const std::vector<Quantity> all = QuantitiesOf(form);
  const auto known = [&](const Quantity& q) {
    return std::find(all.begin(), all.end(), q) != all.end();
  };
  return known(choice.x) && std::all_of(choice.ys.begin(), choice.ys.end(), known);
}

std::string GraphChoiceText(const GraphChoice& choice) {
  std::string text = QuantityName(choice.x) + ":";
  for (std::size_t i = 0; i < choice.ys.size(); ++i) {
    if (i > 0) text += ",";
    text += QuantityName(choice.ys[i]);
  }
  return text;
}

namespace {

std::string KnownNames(const StepForm& form) {
  std::string names;
  for (const Quantity& quantity : QuantitiesOf(form)) {
    if (!names.empty()) names += ' ';
    names += QuantityName(quantity);
  }
  return names;
}

}  // namespace

std::variant<GraphChoice, std::string> ReadGraphChoice(std::string_view text,
                                                       const StepForm& form) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    return "\"" + std::string(text) +
           "\" is no graph: give the quantity across, a colon and up to " +
           std::to_string(kMostSeries) + " up, as t:m1.y,m1.vy";
  }
  GraphChoice choice{.x = {}, .ys = {}};
  const std::string_view across = text.substr(0, colon);
  std::string_view up = text.substr(colon + 1);
  const auto unknown = [&](std::string_view name) {
    return "\"" + std::string(name) +
           "\" is no quantity here; the quantities are: " + KnownNames(form);
  };
  const std::optional<Quantity> x = QuantityNamed(across, form);
  if (!x) return unknown(across);
  choice.x = *x;
  // Runs at least once, so a choice that is returned has a quantity up. For "t:m1.y,m1.vy" the
  // first pass finds the comma at 4 and leaves "m1.vy"; the second finds none, takes the rest
  // whole and stops.
  while (true) {
    const std::size_t comma = up.find(',');
    const std::string_view name = up.substr(0, comma);
    const std::optional<Quantity> y = QuantityNamed(name, form);
    if (!y) return unknown(name);
    choice.ys.push_back(*y);
    if (comma == std::string_view::npos) break;
    up.remove_prefix(comma + 1);
  }
  // Counted only once each name is known, so an unknown name is reported before an excess.
  if (choice.ys.size() > kMostSeries) {
    return "\"" + std::string(text) + "\" has " + std::to_string(choice.ys.size()) +
           " quantities up; a graph draws at most " + std::to_string(kMostSeries);
  }
  return choice;
}

}  // namespace elastica
