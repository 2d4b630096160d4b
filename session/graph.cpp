#include "session/graph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/physics.h"
#include "script/trace_run.h"
#include "session/time_words.h"
#include "view/null_surface.h"

namespace elastica {

namespace {

// The energies, the last four columns of a graph's row, as the bars take
// them.
constexpr std::array<Measure, 4> kEnergyMeasures{Measure::KineticTotal, Measure::GravityTotal,
                                                 Measure::SpringsTotal, Measure::Total};

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

}  // namespace

void Extent::Take(double v) {
  if (!std::isfinite(v)) return;
  low = std::min(empty() ? v : low, v);
  high = std::max(empty() ? v : high, v);
}

Graph::Graph() { Choose(GraphChoice::Energies()); }

void Graph::Choose(GraphChoice choice) {
  choice_ = std::move(choice);
  watched_ = {choice_.x};
  watched_.insert(watched_.end(), choice_.ys.begin(), choice_.ys.end());
  for (const Measure m : kEnergyMeasures) watched_.push_back({m, 0});
  // Nothing reckoned for another choice stands.
  aheadGeneration_ = walkedGeneration_ = scaleGeneration_ = ~std::uint64_t(0);
  aheadPlayer_.reset();
  aheadProgram_.reset();
}

Energies Graph::shownEnergies() const {
  const std::size_t at = watched_.size() - kEnergyMeasures.size();
  return {.kinetic = shown_[at],
          .gravity = shown_[at + 1],
          .springs = shown_[at + 2],
          .total = shown_[at + 3]};
}

void Graph::Follow(const Session& session) {
  // Another program (a replay of the other one) may lack what was chosen.
  if (!ChoiceFits(choice_, session.program().stepForm())) Choose(GraphChoice::Energies());
  const std::uint64_t generation = session.timeline().generation();
  const std::uint64_t first = session.firstTick(), last = session.lastTick();
  timelineFirst_ = first;
  mark_ = session.ticks();
  if (const trace::Script* script = session.replayScript()) {
    if (aheadGeneration_ != generation) {
      // The replay's first tick from its timeline, which holds what its
      // start gives; every tick after it played ahead headless.
      Walk(session, first, first);
      ahead_.assign(walked_.begin(), walked_.end());
      aheadStride_ =
          std::max<std::uint64_t>(1, (last - first + kEnergyMostPoints - 1) / kEnergyMostPoints);
      aheadTicks_ = 0;
      aheadProgram_ = trace::MakeProgram(session.scene());
      aheadPlayer_.emplace(*script, *aheadProgram_);
      aheadGeneration_ = generation;
    }
    Reckon(session);
    whole_ = true;
    first_ = first;
    stride_ = aheadStride_;
    values_ = ahead_;
    axisLast_ = last;
    shown_ = stride_ == 1 && mark_ - first_ < ahead_.size()
                 ? ahead_[std::size_t(mark_ - first_)]
                 : RowOf(watched_, mark_, session.program().world(), session.program().stepForm());
    // A replay that parts goes no further than the ticks reckoned.
    if (stride_ == 1) mark_ = std::min(mark_, this->last());
    KeepScale(session);
    return;
  }
  whole_ = false;
  stride_ = 1;
  // Live: the last ten seconds, from the first tick until there are ten;
  // or ten seconds about an earlier tick gone back to.
  const std::uint64_t span = kEnergyRecentTicks;
  std::uint64_t from = last - first >= span ? last - (span - 1) : first;
  std::uint64_t to = last;
  latest_ = mark_ >= from;
  if (!latest_) {
    from = mark_ - first >= span / 2 ? mark_ - span / 2 : first;
    to = std::min(last, from + span - 1);
  }
  axisLast_ = from + span - 1;
  live_.resize(std::size_t(to - from + 1));
  bool walked = false;
  for (std::uint64_t t = from; t <= to; ++t) {
    const QuantityRow* known = Known(session, t);
    if (known == nullptr && !walked) {
      // Ticks gone back to, from before the view was shown, or of another
      // choice: played again headless, once.
      Walk(session, from, to);
      walked = true;
      known = Known(session, t);
    }
    live_[std::size_t(t - from)] = known != nullptr ? *known : QuantityRow{};
  }
  first_ = from;
  values_ = live_;
  shown_ = values_[std::size_t(mark_ - first_)];
  KeepScale(session);
}

void Graph::KeepScale(const Session& session) {
  if (scaleGeneration_ != session.timeline().generation()) {
    scaleGeneration_ = session.timeline().generation();
    largest_ = 0;
    up_ = across_ = {};
  }
  const std::size_t energies = watched_.size() - kEnergyMeasures.size();
  for (const QuantityRow& row : values_) {
    for (std::size_t i = energies; i < watched_.size(); ++i) {
      if (std::isfinite(row[i])) largest_ = std::max(largest_, std::fabs(row[i]));
    }
    for (std::size_t i = 0; i < choice_.ys.size(); ++i) up_.Take(row[UpColumn(i)]);
    if (!choice_.OverTime()) across_.Take(row[0]);
  }
}

void Graph::Reckon(const Session& session) {
  if (!aheadPlayer_) return;
  const StepForm& form = session.program().stepForm();
  NullSurface none;
  for (std::uint64_t n = 0; n < kEnergyAheadTicksPerFollow; ++n) {
    if (aheadPlayer_->Next(none) != trace::ScriptPlayer::Step::Ticked) {
      aheadPlayer_.reset();
      aheadProgram_.reset();
      return;
    }
    if (++aheadTicks_ % aheadStride_ == 0) {
      ahead_.push_back(
          RowOf(watched_, session.firstTick() + aheadTicks_, aheadProgram_->world(), form));
    }
  }
}

const QuantityRow* Graph::Known(const Session& session, std::uint64_t tick) const {
  // As the ticks came, each at its moment, where the session reckons what
  // this graph shows.
  const std::deque<Session::TickRow>& recent = session.recentRows();
  if (session.watched() == watched_ && !recent.empty() && tick >= recent.front().tick) {
    const std::uint64_t at = tick - recent.front().tick;
    if (at < recent.size() && recent[std::size_t(at)].tick == tick) {
      return &recent[std::size_t(at)].values;
    }
  }
  if (walkedGeneration_ == session.timeline().generation() && tick >= walkedFirst_ &&
      tick - walkedFirst_ < walked_.size()) {
    return &walked_[std::size_t(tick - walkedFirst_)];
  }
  return nullptr;
}

void Graph::Walk(const Session& session, std::uint64_t from, std::uint64_t to) {
  const std::unique_ptr<Program> program = session.program().Clone();
  const StepForm& form = session.program().stepForm();
  walked_.clear();
  walkedFirst_ = from;
  walkedGeneration_ = session.timeline().generation();
  session.timeline().Walk(*program, from, to, [&](std::uint64_t tick, const Program& at) {
    walked_.push_back(RowOf(watched_, tick, at.world(), form));
  });
}

std::string Graph::Describe() const {
  std::vector<std::string> names;
  for (const Quantity& y : choice_.ys) names.push_back(QuantityName(y));
  const std::string span = std::to_string(kEnergyRecentTicks / kTicksPerSecond) + " s";
  const std::string over = whole_    ? "the whole recording"
                           : latest_ ? "the last " + span
                                     : span + " from " + SecondsText(first_ - timelineFirst_);
  const std::string at = SecondsText(mark_ - timelineFirst_);
  std::string text = Listed(names) + " against " + QuantityName(choice_.x);
  if (choice_.ys.size() == 1) {
    const std::size_t y = UpColumn(0);
    return text + ": " + GraphFigure(values_.front()[y]) + " to " + GraphFigure(values_.back()[y]) +
           " over " + over + "; now " + GraphFigure(shown_[y]) + " at " + at + ".";
  }
  text += " over " + over + "; now at " + at + ":";
  for (std::size_t i = 0; i < names.size(); ++i) {
    text += (i == 0 ? " " : ", ") + names[i] + " " + GraphFigure(shown_[UpColumn(i)]);
  }
  return text + ".";
}

std::string GraphFigure(double v) {
  if (!std::isfinite(v)) return std::string(kTooLargeToShow);
  char text[32];
  if (std::fabs(v) >= 1e6) {
    std::snprintf(text, sizeof text, "%.3e", v);
    return text;
  }
  // Four figures, or one decimal for a value of a thousand or more.
  const int whole = v == 0 ? 0 : int(std::floor(std::log10(std::fabs(v))));
  const int decimals = std::clamp(3 - whole, 1, 4);
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

}  // namespace elastica
