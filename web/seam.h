// Every record that crosses between the module and the page's script,
// described once: the fields of each record of numbers, by name in the
// order the module writes them; the picture's keys; the bits of what a
// tick changed. The module hands the page this description
// (elastica_seam), and the page reads every record by its fields' names,
// refusing to start where the names it reads and those described differ,
// so that a field added on one side only cannot shift the other unseen.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace elastica::web {

// The graph's plot as laid out: what to paint again (`all`; `below` and
// `columns`, each a rectangle where set), the places of the tick shown,
// the zero lines and the plot's inside, how many lines and points each,
// how it is drawn, and where in the record the rest of it stands: the
// round values' pixels across and up, each line's dot at the tick shown
// (x, y), the marks A and B's columns and then their points on each line
// (x, y), each line's points (x, y), the moments' columns, each line's
// colour (0xRRGGBB, -1 for the text's own) and width.
// clang-format off
#define ELASTICA_PLOT_RECORD(X)                                                   \
  X(all) X(below) X(belowX) X(belowY) X(belowWidth) X(belowHeight)                \
  X(columns) X(columnsX) X(columnsY) X(columnsWidth) X(columnsHeight)             \
  X(shownX) X(zeroY) X(zeroX) X(left) X(top) X(right) X(bottom)                    \
  X(series) X(points) X(shownWidth) X(dotRadius)                                  \
  X(acrossCount) X(acrossAt) X(upCount) X(upAt) X(dotsAt) X(abAt) X(abPointsAt)   \
  X(linesAt) X(momentCount) X(momentsAt) X(coloursAt) X(widthsAt)
// The graph as it stands, doubles: its first and last tick, the last of its
// axis, and the tick shown.
#define ELASTICA_GRAPH_RECORD(X) X(first) X(last) X(axisLast) X(shown)
// The time bar, doubles: the slider's length and where it stands, paused
// (1) or not, the speed's index, the handle still (1) at a playing end, and
// the ticks a take-over dropped.
#define ELASTICA_TIME_BAR_RECORD(X) X(length) X(at) X(paused) X(speed) X(handleStill) X(dropped)
// The bars, doubles: the largest energy, their count, and where their
// values stand, and their colours (0xRRGGBB, -1 for the text's own).
#define ELASTICA_BARS_RECORD(X) X(largest) X(count) X(valuesAt) X(coloursAt)
// clang-format on

#define ELASTICA_SEAM_FIELD(name) name,
#define ELASTICA_SEAM_NAME(name) #name,
enum class PlotField : std::size_t { ELASTICA_PLOT_RECORD(ELASTICA_SEAM_FIELD) kFields };
enum class GraphField : std::size_t { ELASTICA_GRAPH_RECORD(ELASTICA_SEAM_FIELD) kFields };
enum class TimeBarField : std::size_t { ELASTICA_TIME_BAR_RECORD(ELASTICA_SEAM_FIELD) kFields };
enum class BarsField : std::size_t { ELASTICA_BARS_RECORD(ELASTICA_SEAM_FIELD) kFields };

// A record's fields, written by name: `Field` the record's enum.
template <typename Field, typename Number>
class Record {
 public:
  static constexpr std::size_t kSize = std::size_t(Field::kFields);
  Number& operator[](Field field) { return values_[std::size_t(field)]; }
  const Number* data() const { return values_.data(); }

 private:
  std::array<Number, kSize> values_{};
};

// What a tick tells the script changed, as bits.
enum TickChanged : int {
  kFrameChanged = 1,         // the shapes or the notice
  kStatusChanged = 2,        // the replay's status, or whether one plays
  kTextsChanged = 4,         // wobble's option texts
  kProgramChanged = 8,       // the other program
  kDescriptionChanged = 16,  // the scene's description
  kTimeChanged = 32,         // where the program stands in its timeline, or its speed
  kMomentsChanged = 64,      // the list of moments
  kGraphChanged = 128,       // the graph shown followed: its lay-out may differ
};

// The description: a line a name, "RECORD NAME VALUE", the value a field's
// place in its record, a key's number or a change's bit.
std::string SeamDescription();

}  // namespace elastica::web
