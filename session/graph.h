// What a graph shows of a session: the quantities chosen (the four energies
// against the time, until the user chooses others) at the ticks it spans,
// the tick shown among them, and the energies there for the bars beside
// it. Live, the graph spans the timeline's last ten seconds (so that a
// program at rest draws the same lines, the mark at their end), or ten
// seconds about an earlier tick gone back to; in a replay, the whole
// recording, reckoned ahead headless once, a slice at each Follow so that
// the program answers its user meanwhile, and a point every so many ticks
// where the recording has more ticks than a graph has room for. Its scale
// holds still: the extent of what it has shown since the timeline began
// (or a take-over changed it, or the choice changed), widened only when a
// value leaves it. Nothing here changes the session.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/energy.h"
#include "script/script_player.h"
#include "session/graph_choice.h"
#include "session/session.h"

namespace elastica {

// How often, in ticks of the front end's timer, the view follows a playing
// program: sixteen times a second, as often as an eye reads its figures.
// A pause, a step or a seek shows at once.
inline constexpr int kEnergyFollowCalls = 4;
// What a figure past the binary64 range (infinite, or NaN) says of itself.
inline constexpr std::string_view kTooLargeToShow = "too large to show";
// The most points a graph holds: more than a screen has columns.
inline constexpr std::size_t kEnergyMostPoints = 4096;
// The ticks a Follow reckons ahead at most: some milliseconds.
inline constexpr std::uint64_t kEnergyAheadTicksPerFollow = 16384;

// The least and the most of the values shown; empty while low > high.
struct Extent {
  double low = 1, high = 0;
  bool empty() const { return low > high; }
  void Take(double v);
  friend bool operator==(const Extent&, const Extent&) = default;
};

class Graph {
 public:
  Graph();
  // What it shows from the next Follow on.
  void Choose(GraphChoice choice);
  const GraphChoice& choice() const { return choice_; }
  // What the session reckons of each tick for it, the row's columns: the
  // quantity across, those up, then the kinetic, gravity, springs and total
  // energies.
  const std::vector<Quantity>& watched() const { return watched_; }
  std::size_t UpColumn(std::size_t series) const { return 1 + series; }

  // Up to date with the session as it stands now; back to the energies
  // where the program has none of what was chosen.
  void Follow(const Session& session);

  // The ticks the graph spans, first to last, and their rows, a point
  // every stride() ticks from the first; the axis may reach past the last,
  // to ticks not yet taken or reckoned.
  std::uint64_t first() const { return first_; }
  std::uint64_t last() const { return first_ + (values_.size() - 1) * stride_; }
  std::uint64_t axisLast() const { return axisLast_; }
  std::uint64_t stride() const { return stride_; }
  std::span<const QuantityRow> values() const { return values_; }
  // The timeline's first tick, from which its time counts.
  std::uint64_t timelineFirst() const { return timelineFirst_; }
  // Whether the graph spans a whole recording (a replay's), not a time
  // about the tick shown.
  bool whole() const { return whole_; }
  // The tick shown, and its row.
  std::uint64_t mark() const { return mark_; }
  const QuantityRow& shown() const { return shown_; }
  // The energies at the tick shown, for the bars.
  Energies shownEnergies() const;
  // The extent of the values up, and of those across (for a plot of one
  // quantity against another), since the scale last began.
  const Extent& up() const { return up_; }
  const Extent& across() const { return across_; }
  // The graph in words: what against what, over which span, and where the
  // tick shown stands ("m1.y against t: 300.0 to 118.4 over the last 10 s;
  // now 131.2 at 4.52 s.").
  std::string Describe() const;
  // The largest any of the four energies has taken in what the graph has
  // shown of the timeline since it began (or since a take-over changed it):
  // the bars' scale, which holds still, so that a fall in energy shows as
  // one.
  double largest() const { return largest_; }

 private:
  void KeepScale(const Session& session);
  // The rows of ticks from to to of the session's timeline, played
  // headless.
  void Walk(const Session& session, std::uint64_t from, std::uint64_t to);
  // What is known already of a tick's row; null for nothing.
  const QuantityRow* Known(const Session& session, std::uint64_t tick) const;
  // On with the replay's reckoning ahead, a slice of it.
  void Reckon(const Session& session);

  GraphChoice choice_;
  std::vector<Quantity> watched_;
  std::span<const QuantityRow> values_;
  std::vector<QuantityRow> live_{QuantityRow{}};
  std::uint64_t first_ = 0, mark_ = 0, axisLast_ = 0, stride_ = 1, timelineFirst_ = 0;
  bool whole_ = false, latest_ = true;
  QuantityRow shown_{};
  // Reckoned ahead for a replay, from the timeline's first tick on, a point
  // every aheadStride_ ticks: the replay played headless in a program of
  // its own, until its end or where it parts.
  std::vector<QuantityRow> ahead_;
  std::uint64_t aheadGeneration_ = ~std::uint64_t(0);
  std::uint64_t aheadStride_ = 1, aheadTicks_ = 0;
  std::unique_ptr<Program> aheadProgram_;
  std::optional<trace::ScriptPlayer> aheadPlayer_;
  // Ticks played headless, and the timeline they were played from.
  std::vector<QuantityRow> walked_;
  std::uint64_t walkedFirst_ = 0, walkedGeneration_ = ~std::uint64_t(0);
  // The scale, and the timeline it began for.
  double largest_ = 0;
  Extent up_, across_;
  std::uint64_t scaleGeneration_ = ~std::uint64_t(0);
};

// A value as a graph's words and legend write it: four figures, at least
// one decimal ("300.0", "12.35", "0.5123"), in scientific notation from a
// million on, or that it is too large to show.
std::string GraphFigure(double v);

}  // namespace elastica
