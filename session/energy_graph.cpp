#include "session/energy_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/physics.h"
#include "script/trace_run.h"

namespace elastica {

namespace {

// Energies as the trace tool reckons them, after every tick of a script.
class EnergySink final : public trace::TraceSink {
 public:
  EnergySink(const StepForm& form, std::vector<Energies>& out) : form_(form), out_(out) {}
  bool AfterTick(std::uint64_t, const World& world, bool) override {
    out_.push_back(WorldEnergies(world, form_));
    return true;
  }

 private:
  const StepForm& form_;
  std::vector<Energies>& out_;
};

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
      EnergySink sink(StepFormOf(session.scene()), ahead_);
      trace::RunScript(session.scene(), *script, sink);
      aheadGeneration_ = generation;
    }
    first_ = first;
    values_ = ahead_;
    axisLast_ = first_ + ahead_.size() - 1;
    // A replay that parts goes no further than the ticks reckoned.
    mark_ = std::min(mark_, first_ + values_.size() - 1);
    return;
  }
  // Live: the last ten seconds, from the first tick until there are ten;
  // or ten seconds about an earlier tick gone back to.
  const std::uint64_t span = kEnergyRecentTicks;
  std::uint64_t from = last - first >= span ? last - (span - 1) : first;
  std::uint64_t to = last;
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

void EnergyGraph::Walk(const Session& session, std::uint64_t from, std::uint64_t to) {
  const std::unique_ptr<Program> program = session.program().Clone();
  const StepForm& form = StepFormOf(session.scene());
  walked_.clear();
  walkedFirst_ = from;
  walkedGeneration_ = session.timeline().generation();
  session.timeline().Walk(*program, from, to, [&](std::uint64_t, const Program& at) {
    walked_.push_back(WorldEnergies(at.world(), form));
  });
}

std::string EnergyGraph::Describe() const {
  const double total = shown().total;
  const char* trend = "steady";
  if (mark_ >= first_ + kTrendTicks) {
    const double before = values_[std::size_t(mark_ - kTrendTicks - first_)].total;
    const double change = total - before;
    if (std::fabs(change) > 1e-3 * std::max(1.0, std::fabs(total))) {
      trend = change < 0 ? "falling" : "rising";
    }
  }
  char text[96];
  std::snprintf(text, sizeof text, "Total energy %.2f, %s.", total, trend);
  return text;
}

}  // namespace elastica
