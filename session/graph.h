// What a graph shows of a session: the quantities chosen (the four energies
// against the time, until the user chooses others) at the ticks it spans,
// the tick shown among them, the energies there for the bars beside it,
// and the two ticks the user marked, A and B, with what changed between
// them. Live, the graph spans the timeline's last ten seconds, going on a
// second at a time (so that what it has drawn holds still while the new
// ticks come in at the right), or ten seconds about an earlier tick gone
// back to; in a replay, the whole
// recording, reckoned ahead headless once, a slice at each Follow so that
// the program answers its user meanwhile, and a point every so many ticks
// where the recording has more ticks than a graph has room for. The user
// may zoom to a span from a second to ten minutes, or to the whole
// timeline. Its scale holds still: the extent of what it has shown since
// the timeline began (or a take-over changed it, or the choice changed),
// widened only when a value leaves it. Nothing here changes the session.
#pragma once

#include <array>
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
// program: sixteen times a second, as often as an eye reads its figures;
// once a second while what it shows moved by less than a pixel's share of
// its scale since the last follow (a program at rest), as the time bar
// follows a picture standing still. A pause, a step or a seek shows at
// once.
inline constexpr int kGraphFollowCalls = 4;
inline constexpr int kGraphRestFollowCalls = 64;
inline constexpr double kGraphRestShare = 1.0 / 512;
// What a figure past the binary64 range (infinite, or NaN) says of itself.
inline constexpr std::string_view kTooLargeToShow = "too large to show";
// The most points a replay's graph holds: more than a screen has columns.
inline constexpr std::size_t kGraphMostPoints = 4096;
// The spans a user zooms through, in ticks, from a second to ten minutes;
// after them, the whole timeline. Ten seconds is the first live.
inline constexpr std::array<std::uint64_t, 9> kGraphSpans{64,   128,  320,   640,  1920,
                                                          3840, 7680, 19200, 38400};
inline constexpr std::size_t kGraphFirstSpan = 3;
// The most points a live graph of the whole timeline holds: ten minutes'.
inline constexpr std::size_t kGraphMostLivePoints = 38400;
// A live span goes on in so many steps of itself: a tenth at a time.
inline constexpr std::uint64_t kGraphSteps = 10;

// The least and the most of the values shown; empty while low > high.
struct Extent {
  double low = 1, high = 0;
  bool empty() const { return low > high; }
  void Take(double v);
  friend bool operator==(const Extent&, const Extent&) = default;
};

// Rows of ticks from `first`, one every `stride`, of one timeline.
struct RowStore {
  std::uint64_t first = 0, stride = 1, generation = ~std::uint64_t(0);
  std::vector<QuantityRow> rows;
  const QuantityRow* Find(std::uint64_t timeline, std::uint64_t tick) const;
};

// What the bars beside a graph show: the four totals, or each mass's
// kinetic and gravity energy and each spring's energy.
enum class BarsShown : std::uint8_t { Totals, Parts };

// "A" or "B": the two ticks a user marks on a graph.
enum class GraphMark : std::uint8_t { A, B };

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
  static std::size_t UpColumn(std::size_t series) { return 1 + series; }

  // The span: one of kGraphSpans, or the whole timeline (none); each Zoom
  // a step to a shorter span (in) or a longer one (out), from the span
  // shown; in from the whole timeline, to the longest span shorter than
  // its axis. Until the user zooms, ten seconds live and a replay whole.
  void SetSpan(std::optional<std::size_t> span);
  void Zoom(bool in);
  // The span shown: its index in kGraphSpans, or none for the whole.
  std::optional<std::size_t> span() const;

  // A mark at a tick, or none; its row comes with the next Follow.
  void SetMark(GraphMark which, std::optional<std::uint64_t> tick);
  std::optional<std::uint64_t> markAt(GraphMark which) const;
  // The marks' readings: each one's time and values, and between A and B
  // the time, and each quantity at A, at B, its change and its slope ("A
  // at 1.00 s (tick 64), B at 2.41 s (tick 154): 1.41 s, 90 ticks apart;
  // m1.y 131.2 at A, 118.9 at B, by -12.30 px, -8.723 px/s."); empty with
  // no mark. In parts, for a front end that gives each quantity a line:
  // the marks' times, then each quantity's figures.
  struct MarksReading {
    std::string head;
    std::vector<std::string> figures;
    bool both = false;  // A and B, not one of them
  };
  MarksReading Marks() const;
  std::string MarksText() const;
  // The same as shown below the plot: the marks' times, then a line each
  // quantity; empty with no mark.
  std::string MarksLines() const;

  // Up to date with the session as it stands now; back to the energies
  // where the program has none of what was chosen.
  void Follow(const Session& session);
  // The calls of the front end's timer until the next Follow of a playing
  // program: kGraphRestFollowCalls while what the tick shown stands at (on
  // the lines and the bars) moved by less than kGraphRestShare of its scale
  // since the last.
  int FollowCalls() const { return atRest_ ? kGraphRestFollowCalls : kGraphFollowCalls; }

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
  // The tick shown, and its row.
  std::uint64_t shownTick() const { return shownTick_; }
  const QuantityRow& shown() const { return shown_; }
  // The marks' rows, where they stand.
  const std::optional<QuantityRow>& markRow(GraphMark which) const {
    return marks_[std::size_t(which)].row;
  }
  // The energies at the tick shown.
  Energies shownEnergies() const;
  // What the bars show, from the next Follow on; the quantities they show
  // and their values at the tick shown.
  void ShowBars(BarsShown bars) { bars_ = bars; }
  BarsShown bars() const { return bars_; }
  const std::vector<Quantity>& barQuantities() const { return barQuantities_; }
  const std::vector<double>& barValues() const { return barValues_; }
  // The extent of the values up, and of those across (for a plot of one
  // quantity against another), since the scale last began.
  const Extent& up() const { return up_; }
  const Extent& across() const { return across_; }
  // The graph in words: what against what, over which span, and where the
  // tick shown stands ("m1.y against t: 300.0 to 118.4 over the last 10 s;
  // now 131.2 at 4.52 s.").
  std::string Describe() const;
  // Its words and, where the span holds one, its period: what a screen
  // reader hears of the graph, but for the marks.
  std::string Words() const;
  // The period of the first quantity up over the span shown, in a line
  // (PeriodWords), empty where it has none; and the moments' ticks within
  // the span, for the axis.
  const std::string& periodWords() const { return periodWords_; }
  const std::vector<std::uint64_t>& momentTicks() const { return momentTicks_; }
  // The largest any of the four energies has taken in what the graph has
  // shown of the timeline since it began (or since a take-over changed it):
  // the bars' scale, which holds still, so that a fall in energy shows as
  // one.
  double largest() const { return largest_; }

 private:
  void FollowReplay(const Session& session);
  void FollowLive(const Session& session);
  void FollowMarks(const Session& session);
  void KeepScale(const Session& session);
  // The rows of ticks from to to, one every `stride`, of the session's
  // timeline, played headless.
  void Walk(const Session& session, std::uint64_t from, std::uint64_t to, std::uint64_t stride);
  // What is known already of a tick's row; null for nothing.
  const QuantityRow* Known(const Session& session, std::uint64_t tick) const;
  // On with the replay's rows reckoned ahead, a slice of it.
  void Reckon(const Session& session);
  // The span in ticks (0 for the whole) and the words for it.
  std::uint64_t SpanTicks() const;
  std::string SpanWords() const;

  void FollowBars(const Session& session);
  // The period and the moments of the span.
  void FollowMeasures(const Session& session);

  GraphChoice choice_;
  std::vector<Quantity> watched_;
  BarsShown bars_ = BarsShown::Totals;
  std::vector<Quantity> barQuantities_;
  std::vector<double> barValues_;
  // An index into kGraphSpans, its size for the whole timeline, or -1
  // until the user zooms.
  int spanIndex_ = -1;
  bool replaying_ = false;
  std::span<const QuantityRow> values_;
  // The rows shown live, and a vector to make the next ones in.
  RowStore live_;
  std::vector<QuantityRow> spare_;
  std::uint64_t first_ = 0, shownTick_ = 0, axisLast_ = 0, stride_ = 1, timelineFirst_ = 0;
  bool latest_ = true, atRest_ = false;
  QuantityRow shown_{};
  std::optional<QuantityRow> restShown_;  // the row of the tick shown at the last Follow
  // Reckoned ahead for a replay, from the timeline's first tick on, a point
  // every aheadStride_ ticks: the first tick's from the timeline, the rest
  // as the session's ReplayAhead plays them, until its end or where it
  // parts.
  std::vector<QuantityRow> ahead_;
  std::uint64_t aheadGeneration_ = ~std::uint64_t(0);
  std::uint64_t aheadStride_ = 1, aheadBegun_ = ~std::uint64_t(0);
  // Ticks played headless.
  RowStore walked_;
  // The marks, their rows and the timeline those are of.
  struct Mark {
    std::optional<std::uint64_t> tick;
    std::optional<QuantityRow> row;
    std::uint64_t generation = ~std::uint64_t(0);
  };
  std::array<Mark, 2> marks_;
  // The scale, and the timeline it began for.
  std::string periodWords_;
  std::vector<std::uint64_t> momentTicks_;
  double largest_ = 0;
  Extent up_, across_;
  std::uint64_t scaleGeneration_ = ~std::uint64_t(0);
  // What the scale has taken: so many of the rows reckoned ahead, and
  // live, the ticks from scaledFrom_ to scaledThrough_ (none while from is
  // past through).
  std::size_t scaledAhead_ = 0;
  std::uint64_t scaledFrom_ = 1, scaledThrough_ = 0;
};

// A value as a graph's words and legend write it: four figures, at least
// one decimal ("300.0", "12.35", "0.5123"), in scientific notation from a
// million on, or that it is too large to show.
std::string GraphFigure(double v);

}  // namespace elastica
