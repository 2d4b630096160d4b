/*
 * Each Follow gathers the energies the view draws and marks the tick shown. A live session's come
 * from ticks already known, or from one headless run of a cloned program; a recorded script is
 * played ahead in a program of its own, a slice per call, until it stops ticking. values_ is a
 * view of live_ or ahead_, so it is set again after either has grown. The largest magnitude is
 * read from values_ and so comes after it, and Describe reads what the latest Follow left.
 */
#include "session/energy_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/physics.h"
#include "script/trace_run.h"
#include "view/null_surface.h"

namespace elastica {

namespace {

// A second's ticks: what "falling" compares the total with.
constexpr std::uint64_t kTrendTicks = kTicksPerSecond;

}  // namespace

void EnergyGraph::Follow(const Session& session) {
  const std::uint64_t generation = session.timeline().generation();
  const std::uint64_t first = session.firstTick(), last = session.lastTick();
  mark_ = session.ticks();
  if (const trace::Script* script = session.replayScript()) {
    if (aheadGeneration_ != generation) {
      // The replay's first tick from its timeline, which holds what its
      // start gives; every tick after it played ahead headless.
      Walk(session, first, first);
      ahead_.assign(walked_.begin(), walked_.end());
      // Rounded up: a recording whose last tick is 4096 past its first keeps a stride of 1, one of
      // 4097 takes 2. A single tick still gives 1.
      aheadStride_ =
          std::max<std::uint64_t>(1, (last - first + kEnergyMostPoints - 1) / kEnergyMostPoints);
      aheadTicks_ = 0;
      aheadProgram_ = trace::MakeProgram(session.scene());
      aheadPlayer_.emplace(*script, *aheadProgram_);
      aheadGeneration_ = generation;
    }
    // Before values_ is set, since adding points can move ahead_'s storage.
    Reckon(session);
    first_ = first;
    stride_ = aheadStride_;
    values_ = ahead_;
    axisLast_ = last;
    shown_ = stride_ == 1 && mark_ - first_ < ahead_.size()
                 ? ahead_[std::size_t(mark_ - first_)]
                 : WorldEnergies(session.program().world(), session.program().stepForm());
    // A replay that parts goes no further than the ticks reckoned.
    if (stride_ == 1) mark_ = std::min(mark_, this->last());
    KeepLargest(session);
    return;
  }
  stride_ = 1;
  // Live: the last ten seconds, from the first tick until there are ten;
  // or ten seconds about an earlier tick gone back to.
  const std::uint64_t span = kEnergyRecentTicks;
  std::uint64_t from = last - first >= span ? last - (span - 1) : first;
  std::uint64_t to = last;
  // For a span of 10 ticks with first 0 and last 25, from is 16. A mark at 12 moves the window to
  // 7 through 16; a mark at 3 gives 0 through 9.
  if (mark_ < from) {
    from = mark_ - first >= span / 2 ? mark_ - span / 2 : first;
    to = std::min(last, from + span - 1);
  }
  axisLast_ = from + span - 1;
  live_.resize(std::size_t(to - from + 1));
  bool walked = false;
  for (std::uint64_t t = from; t <= to; ++t) {
    const Energies* known = Known(session, t);
    if (known == nullptr && !walked) {
      // Ticks gone back to, or from before the view was shown: played
      // again headless, once.
      Walk(session, from, to);
      walked = true;
      known = Known(session, t);
    }
    live_[std::size_t(t - from)] = known != nullptr ? *known : Energies{};
  }
  first_ = from;
  values_ = live_;
  shown_ = values_[std::size_t(mark_ - first_)];
  KeepLargest(session);
}

// A change of generation starts the scale afresh. Magnitudes count, so a total of -50 weighs as
// much as 50, and an infinite or NaN part is passed over.
void EnergyGraph::KeepLargest(const Session& session) {
  if (largestGeneration_ != session.timeline().generation()) {
    largestGeneration_ = session.timeline().generation();
    largest_ = 0;
  }
  for (const Energies& e : values_) {
    for (const double part : {e.kinetic, e.gravity, e.springs, e.total}) {
      if (std::isfinite(part)) largest_ = std::max(largest_, std::fabs(part));
    }
  }
}

void EnergyGraph::Reckon(const Session& session) {
  if (!aheadPlayer_) return;
  const StepForm& form = session.program().stepForm();
  NullSurface none;
  for (std::uint64_t n = 0; n < kEnergyAheadTicksPerFollow; ++n) {
    if (aheadPlayer_->Next(none) != trace::ScriptPlayer::Step::Ticked) {
      aheadPlayer_.reset();
      aheadProgram_.reset();
      return;
    }
    // Point 0 came from Walk, so point k stands k strides after the first tick: with a stride of
    // 3, ticks 3, 6 and 9 become points 1, 2 and 3.
    if (++aheadTicks_ % aheadStride_ == 0) {
      ahead_.push_back(WorldEnergies(aheadProgram_->world(), form));
    }
  }
}

const Energies* EnergyGraph::Known(const Session& session, std::uint64_t tick) const {
  // As the ticks came, each at its moment.
  const std::deque<Session::TickEnergies>& recent = session.recentEnergies();
  if (!recent.empty() && tick >= recent.front().tick) {
    const std::uint64_t at = tick - recent.front().tick;
    if (at < recent.size() && recent[std::size_t(at)].tick == tick) {
      return &recent[std::size_t(at)].energies;
    }
  }
  if (walkedGeneration_ == session.timeline().generation() && tick >= walkedFirst_ &&
      tick - walkedFirst_ < walked_.size()) {
    return &walked_[std::size_t(tick - walkedFirst_)];
  }
  return nullptr;
}

// Plays a clone, not the session's own program. walked_ is replaced whole, so pointers Known gave
// into it end here.
void EnergyGraph::Walk(const Session& session, std::uint64_t from, std::uint64_t to) {
  const std::unique_ptr<Program> program = session.program().Clone();
  const StepForm& form = session.program().stepForm();
  walked_.clear();
  walkedFirst_ = from;
  walkedGeneration_ = session.timeline().generation();
  session.timeline().Walk(*program, from, to, [&](std::uint64_t, const Program& at) {
    walked_.push_back(WorldEnergies(at.world(), form));
  });
}

std::string EnergyGraph::Describe() const {
  const double total = shown().total;
  if (!std::isfinite(total)) return "Total energy " + std::string(kTooLargeToShow) + ".";
  const char* trend = "steady";
  // values_.size() stands for no tick a second back, which leaves the trend steady.
  const std::uint64_t before =
      mark_ >= first_ + kTrendTicks ? (mark_ - kTrendTicks - first_) / stride_ : values_.size();
  if (before < values_.size() && std::isfinite(values_[std::size_t(before)].total)) {
    const double change = total - values_[std::size_t(before)].total;
    // More than a thousandth of the total, and never less than 0.001: a total of 500 must move by
    // more than 0.5.
    if (std::fabs(change) > 1e-3 * std::max(1.0, std::fabs(total))) {
      trend = change < 0 ? "falling" : "rising";
    }
  }
  char text[96];
  std::snprintf(text, sizeof text, "Total energy %.2f, %s.", total, trend);
  return text;
}

}  // namespace elastica
