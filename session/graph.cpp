#include "session/graph.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/physics.h"
#include "script/trace_run.h"
#include "session/period.h"
#include "session/time_words.h"
#include "view/null_surface.h"

namespace elastica {

namespace {

// The energies, the last four columns of a graph's row, as the bars take
// them.
constexpr std::array<Measure, 4> kEnergyMeasures{Measure::KineticTotal, Measure::GravityTotal,
                                                 Measure::SpringsTotal, Measure::Total};
// One past the last index of kGraphSpans, so that Zoom reaches the whole timeline as one more
// step.
constexpr int kWholeSpan = int(kGraphSpans.size());

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

// So many ticks, either way, as seconds to the hundredth.
std::string SignedSeconds(std::uint64_t from, std::uint64_t to) {
  // The ticks are unsigned, so the smaller is taken from the larger and the sign written apart.
  return (to < from ? "-" : "") + SecondsText(to < from ? from - to : to - from);
}

}  // namespace

// An infinite or NaN value leaves the extent as it was, so one runaway figure cannot stretch the
// scale without end. The first finite value becomes both ends.
void Extent::Take(double v) {
  if (!std::isfinite(v)) return;
  low = std::min(empty() ? v : low, v);
  high = std::max(empty() ? v : high, v);
}

// A row is found only for the same timeline and a tick the stride lands on: with first 100 and
// stride 5, tick 110 is row 2 and tick 112 has none. Testing tick < first beforehand keeps the
// unsigned difference from wrapping.
const QuantityRow* RowStore::Find(std::uint64_t timeline, std::uint64_t tick) const {
  if (timeline != generation || tick < first || (tick - first) % stride != 0) return nullptr;
  const std::uint64_t at = (tick - first) / stride;
  return at < rows.size() ? &rows[std::size_t(at)] : nullptr;
}

Graph::Graph() { Choose(GraphChoice::Energies()); }

void Graph::Choose(GraphChoice choice) {
  choice_ = std::move(choice);
  watched_ = {choice_.x};
  watched_.insert(watched_.end(), choice_.ys.begin(), choice_.ys.end());
  for (const Measure m : kEnergyMeasures) watched_.push_back({m, 0});
  // Nothing reckoned for another choice stands.
  aheadGeneration_ = walked_.generation = live_.generation = scaleGeneration_ = ~std::uint64_t(0);
  for (Mark& mark : marks_) mark.row.reset();
}

// An index past the list settles on the last span; no index means the whole timeline.
void Graph::SetSpan(std::optional<std::size_t> span) {
  spanIndex_ = span ? int(std::min(*span, kGraphSpans.size() - 1)) : kWholeSpan;
}

// A negative index means no span was chosen yet: a replay then shows the whole recording and a
// live session kGraphFirstSpan.
std::optional<std::size_t> Graph::span() const {
  if (spanIndex_ < 0) return replaying_ ? std::nullopt : std::optional(kGraphFirstSpan);
  if (spanIndex_ == kWholeSpan) return std::nullopt;
  return std::size_t(spanIndex_);
}

void Graph::Zoom(bool in) {
  const std::optional<std::size_t> now = span();
  int at = now ? int(*now) : kWholeSpan;
  // In from the whole timeline: to the longest span shorter than its axis,
  // which a short recording's is shorter than most spans.
  if (in && !now) {
    while (at > 0 && kGraphSpans[std::size_t(at - 1)] >= axisLast_ - first_) --at;
  }
  spanIndex_ = std::clamp(at + (in ? -1 : 1), 0, kWholeSpan);
}

// Zero stands for the whole timeline, and callers must test for it before using it as a length.
std::uint64_t Graph::SpanTicks() const {
  const std::optional<std::size_t> shown = span();
  return shown ? kGraphSpans[*shown] : 0;
}

std::string Graph::SpanWords() const {
  const std::uint64_t seconds = SpanTicks() / kTicksPerSecond;
  return seconds >= 60 ? std::to_string(seconds / 60) + " min" : std::to_string(seconds) + " s";
}

// Only the tick is set. The row is read at the next Follow, and until then MarksText leaves the
// mark out.
void Graph::SetMark(GraphMark which, std::optional<std::uint64_t> tick) {
  marks_[std::size_t(which)] = {.tick = tick, .row = std::nullopt, .generation = ~std::uint64_t(0)};
}

std::optional<std::uint64_t> Graph::markAt(GraphMark which) const {
  return marks_[std::size_t(which)].tick;
}

// The order must be that of kEnergyMeasures, whose columns close each row.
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
  timelineFirst_ = session.firstTick();
  shownTick_ = session.ticks();
  // The program stands at the tick shown: its row is that tick's.
  shown_ = RowOf(watched_, shownTick_, session.program().world(), session.program().stepForm());
  if (session.Replaying()) {
    FollowReplay(session);
  } else {
    FollowLive(session);
  }
  FollowMarks(session);
  KeepScale(session);
  FollowBars(session);
  FollowMeasures(session);
  // At rest while what the tick shown stands at moved by less than a
  // pixel's share of its scale since the last Follow: a settled square
  // trembles in its last figures, which the next looks show soon enough.
  const auto still = [](double before, double now, double scale) {
    if (!std::isfinite(before) || !std::isfinite(now))
      return std::isnan(before) == std::isnan(now) && before == now;
    return std::fabs(now - before) <= scale * kGraphRestShare;
  };
  const double upScale = up_.empty() ? 0 : up_.high - up_.low;
  const double acrossScale = across_.empty() ? 0 : across_.high - across_.low;
  const std::size_t energies = watched_.size() - kEnergyMeasures.size();
  bool rest = restShown_.has_value();
  for (std::size_t i = 0; rest && i < watched_.size(); ++i) {
    const double scale = i == 0 ? acrossScale : i < energies ? upScale : largest_;
    if (i == 0 && choice_.OverTime()) continue;
    rest = still((*restShown_)[i], shown_[i], scale);
  }
  atRest_ = rest;
  restShown_ = shown_;
}

// The period is read from the first y alone, over the rows now in values_. The moments are those
// from first_ to axisLast_, so both must be set before this runs.
void Graph::FollowMeasures(const Session& session) {
  std::vector<double> up;
  up.reserve(values_.size());
  for (const QuantityRow& row : values_) up.push_back(row[UpColumn(0)]);
  const Period period = ReadPeriod(up, first_, stride_);
  periodWords_ =
      period.periods.empty() ? "" : PeriodWords(period, QuantityName(choice_.ys.front()));
  momentTicks_.clear();
  const std::vector<Moment>& all = session.moments().all();
  auto m = std::lower_bound(all.begin(), all.end(), first_,
                            [](const Moment& moment, std::uint64_t t) { return moment.tick < t; });
  for (; m != all.end() && m->tick <= axisLast_; ++m) {
    // The search relies on moments in tick order, which also puts those of one tick side by side;
    // they give a single entry.
    if (momentTicks_.empty() || momentTicks_.back() != m->tick) momentTicks_.push_back(m->tick);
  }
}

void Graph::FollowReplay(const Session& session) {
  const std::uint64_t generation = session.timeline().generation();
  const std::uint64_t first = session.firstTick(), last = session.lastTick();
  if (aheadGeneration_ != generation) {
    // The replay's first tick from its timeline, which holds what its
    // start gives; every tick after it played ahead headless.
    Walk(session, first, first, 1);
    ahead_.assign(walked_.rows.begin(), walked_.rows.end());
    aheadStride_ =
        std::max<std::uint64_t>(1, (last - first + kGraphMostPoints - 1) / kGraphMostPoints);
    // Room for every row at once: the rows come a slice at a time.
    ahead_.reserve(std::size_t((last - first) / aheadStride_) + 1);
    aheadBegun_ = ~std::uint64_t(0);
    aheadGeneration_ = generation;
  }
  Reckon(session);
  replaying_ = true;
  latest_ = false;
  stride_ = aheadStride_;
  // The whole recording, or the span about the tick shown within it.
  std::uint64_t from = first;
  axisLast_ = last;
  if (const std::uint64_t span = SpanTicks(); span != 0) {
    from = shownTick_ - first >= span / 2 ? shownTick_ - span / 2 : first;
    if (last - first >= span) from = std::min(from, last - (span - 1));
    axisLast_ = from + span - 1;
  }
  const std::size_t reckoned = ahead_.size() - 1;
  const std::size_t k1 = std::min(reckoned, std::size_t((axisLast_ - first) / stride_));
  const std::size_t k0 = std::min(k1, std::size_t((from - first + stride_ - 1) / stride_));
  first_ = first + k0 * stride_;
  values_ = std::span<const QuantityRow>(ahead_).subspan(k0, k1 - k0 + 1);
  // A replay that parts goes no further than the ticks reckoned.
  if (stride_ == 1) shownTick_ = std::min(shownTick_, this->last());
}

void Graph::FollowLive(const Session& session) {
  const std::uint64_t generation = session.timeline().generation();
  const std::uint64_t first = session.firstTick(), last = session.lastTick();
  replaying_ = false;
  latest_ = true;
  std::uint64_t from = first, to = last, stride = 1;
  if (const std::uint64_t span = SpanTicks(); span == 0) {
    stride =
        std::max<std::uint64_t>(1, (last - first + kGraphMostLivePoints) / kGraphMostLivePoints);
    // The axis to the next power of two ticks, so that it holds still
    // while the timeline grows into it.
    axisLast_ = first + std::bit_ceil(std::max<std::uint64_t>(kTicksPerSecond, last - first));
  } else {
    // The last span, from the first tick until there is one, going on a
    // tenth of it at a time, so that what is drawn holds still between
    // (the new ticks added at the right); or a span about an earlier tick
    // gone back to.
    const std::uint64_t step = std::max<std::uint64_t>(1, span / kGraphSteps);
    from =
        last - first >= span ? first + (last - (span - 1) - first + step - 1) / step * step : first;
    latest_ = shownTick_ >= from;
    if (!latest_) {
      from = shownTick_ - first >= span / 2 ? shownTick_ - span / 2 : first;
      to = std::min(last, from + span - 1);
    }
    axisLast_ = from + span - 1;
  }
  RowStore next{.first = from, .stride = stride, .generation = generation, .rows = {}};
  next.rows = std::exchange(spare_, {});
  next.rows.clear();
  next.rows.reserve(std::size_t((to - from) / stride + 1));
  bool walked = false;
  for (std::uint64_t t = from; t <= to; t += stride) {
    const QuantityRow* known = Known(session, t);
    if (known == nullptr && !walked) {
      // Ticks gone back to, from before the view was shown, or of another
      // choice: played again headless, once.
      Walk(session, t, to, stride);
      walked = true;
      known = Known(session, t);
    }
    next.rows.push_back(known != nullptr ? *known : QuantityRow{});
  }
  spare_ = std::exchange(live_, std::move(next)).rows;
  first_ = from;
  stride_ = stride;
  values_ = live_.rows;
}

// A mark's row is read once per timeline generation and kept. The tick is looked for among the
// known rows first and played to only when it is not there.
void Graph::FollowMarks(const Session& session) {
  const std::uint64_t generation = session.timeline().generation();
  for (Mark& mark : marks_) {
    if (!mark.tick) continue;
    // A mark on ticks the timeline no longer holds goes.
    if (*mark.tick < session.firstTick() || *mark.tick > session.timeline().last()) {
      mark = {};
      continue;
    }
    if (mark.row && mark.generation == generation) continue;
    mark.generation = generation;
    if (const QuantityRow* known = Known(session, *mark.tick)) {
      mark.row = *known;
      continue;
    }
    // Played apart from the member Walk, which would replace the rows in walked_ that later
    // lookups can still use.
    const std::unique_ptr<Program> program = session.program().Clone();
    const StepForm& form = session.program().stepForm();
    session.timeline().Walk(*program, *mark.tick, *mark.tick,
                            [&](std::uint64_t tick, const Program& at) {
                              mark.row = RowOf(watched_, tick, at.world(), form);
                            });
  }
}

void Graph::FollowBars(const Session& session) {
  const StepForm& form = session.program().stepForm();
  barQuantities_.clear();
  if (bars_ == BarsShown::Totals) {
    for (const Measure m : kEnergyMeasures) barQuantities_.push_back({m, 0});
  } else {
    for (const Measure m : {Measure::Kinetic, Measure::Gravity}) {
      for (SlotIndex slot = 0; slot < kFreeMasses; ++slot) barQuantities_.push_back({m, slot});
    }
    for (SlotIndex slot = 0; slot < form.springsInUse; ++slot) {
      barQuantities_.push_back({Measure::SpringEnergy, slot});
    }
  }
  barValues_.clear();
  for (const Quantity& q : barQuantities_) {
    barValues_.push_back(QuantityValue(q, shownTick_, session.program().world(), form));
  }
}

// The scale only widens while the timeline's generation stays the same, so that a fall shows as a
// fall and not as a change of scale. A new generation empties it.
void Graph::KeepScale(const Session& session) {
  if (scaleGeneration_ != session.timeline().generation()) {
    scaleGeneration_ = session.timeline().generation();
    largest_ = 0;
    up_ = across_ = {};
    scaledAhead_ = 0;
    // A start past the end means that no ticks are taken yet.
    scaledFrom_ = 1;
    scaledThrough_ = 0;
  }
  const std::size_t energies = watched_.size() - kEnergyMeasures.size();
  const auto take = [&](const QuantityRow& row) {
    // The energies count by magnitude towards the bars' scale; the ys and x keep their signs,
    // since the plot has a low end as well as a high one.
    for (std::size_t i = energies; i < watched_.size(); ++i) {
      if (std::isfinite(row[i])) largest_ = std::max(largest_, std::fabs(row[i]));
    }
    for (std::size_t i = 0; i < choice_.ys.size(); ++i) up_.Take(row[UpColumn(i)]);
    if (!choice_.OverTime()) across_.Take(row[0]);
  };
  // Each row once: a replay's as they are reckoned ahead; live, those of
  // ticks outside the span already taken.
  if (replaying_) {
    // Goes on from where the last Follow stopped, so each reckoned row is taken once however often
    // the view follows.
    for (; scaledAhead_ < ahead_.size(); ++scaledAhead_) take(ahead_[scaledAhead_]);
  } else {
    const bool none = scaledFrom_ > scaledThrough_;
    for (std::size_t k = 0; k < values_.size(); ++k) {
      const std::uint64_t tick = first_ + k * stride_;
      // k moves to the last row within the ticks taken, and the loop's own step goes beyond it:
      // with first_ 100, stride 5 and ticks taken through 122, k becomes 4, tick 120, and the next
      // row read is tick 125.
      if (!none && tick >= scaledFrom_ && tick <= scaledThrough_) {
        // On past the ticks taken, in one step.
        k = std::size_t((scaledThrough_ - first_) / stride_);
        continue;
      }
      take(values_[k]);
    }
    scaledFrom_ = none ? first_ : std::min(scaledFrom_, first_);
    scaledThrough_ = none ? last() : std::max(scaledThrough_, last());
  }
  // The tick shown may fall between two points, as tick 10 does with points at 9 and 12, so its
  // row is taken by itself.
  take(shown_);
}

void Graph::Reckon(const Session& session) {
  ReplayAhead& ahead = session.ahead();
  if (const std::uint64_t begun = ahead.AskRows(watched_, aheadStride_, session.firstTick());
      begun != aheadBegun_) {
    // Begun anew, for this graph or for another's quantities: the same
    // rows come again after the first tick's.
    aheadBegun_ = begun;
    ahead_.resize(1);
    scaledAhead_ = std::min<std::size_t>(scaledAhead_, 1);
  }
  ahead.PlayOn();
  ahead.TakeRows(ahead_);
}

// The session's own rows serve only when it watches the same quantities in the same order;
// otherwise their columns would mean something else. The pointer leads into storage that the next
// Walk or Follow may replace, so callers copy the row at once.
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
  const std::uint64_t generation = session.timeline().generation();
  if (const QuantityRow* shown = live_.Find(generation, tick)) return shown;
  return walked_.Find(generation, tick);
}

// Each tick is played on a clone, since a state comes from the one before it, and a row is kept
// every stride ticks from from. The rows replace those of the last walk.
void Graph::Walk(const Session& session, std::uint64_t from, std::uint64_t to,
                 std::uint64_t stride) {
  const std::unique_ptr<Program> program = session.program().Clone();
  const StepForm& form = session.program().stepForm();
  walked_.rows.clear();
  walked_.first = from;
  walked_.stride = stride;
  walked_.generation = session.timeline().generation();
  walked_.rows.reserve(std::size_t((to - from) / stride + 1));
  session.timeline().Walk(*program, from, to, [&](std::uint64_t tick, const Program& at) {
    if ((tick - from) % stride == 0) {
      walked_.rows.push_back(RowOf(watched_, tick, at.world(), form));
    }
  });
}

std::string Graph::Describe() const {
  std::vector<std::string> names;
  names.reserve(choice_.ys.size());
  for (const Quantity& y : choice_.ys) names.push_back(QuantityName(y));
  const std::string whole = replaying_ ? "the whole recording" : "the whole timeline";
  const std::string over = SpanTicks() == 0 ? whole
                           : latest_
                               ? "the last " + SpanWords()
                               : SpanWords() + " from " + SecondsText(first_ - timelineFirst_);
  const std::string at = SecondsText(shownTick_ - timelineFirst_);
  std::string text = Listed(names) + " against " + QuantityName(choice_.x);
  if (choice_.ys.size() == 1) {
    const std::size_t y = UpColumn(0);
    return text + ": " + GraphFigure(values_.front()[y]) + " to " + GraphFigure(values_.back()[y]) +
           " over " + over + "; now " + GraphFigure(shown_[y]) + " at " + at + ".";
  }
  text += " over " + over + "; now at " + at + ":";
  for (std::size_t i = 0; i < names.size(); ++i) {
    text += i == 0 ? " " : ", ";
    text += names[i] + " " + GraphFigure(shown_[UpColumn(i)]);
  }
  return text + ".";
}

std::string Graph::Words() const {
  return periodWords_.empty() ? Describe() : Describe() + " " + periodWords_;
}

Graph::MarksReading Graph::Marks() const {
  // Each mark with its row, once the row is reckoned.
  struct Reading {
    std::uint64_t tick;
    QuantityRow row;
  };
  const auto read = [](const Mark& mark) -> std::optional<Reading> {
    if (!mark.tick || !mark.row) return std::nullopt;
    return Reading{*mark.tick, *mark.row};
  };
  const std::optional<Reading> a = read(marks_[0]), b = read(marks_[1]);
  const auto moment = [this](const char* name, const Reading& mark) {
    return std::string(name) + " at " + MomentText(mark.tick - timelineFirst_);
  };
  MarksReading reading;
  if (!a && !b) return reading;
  if (!a || !b) {
    const Reading& one = a ? *a : *b;
    reading.head = moment(a ? "A" : "B", one);
    for (std::size_t i = 0; i < choice_.ys.size(); ++i) {
      reading.figures.push_back(QuantityName(choice_.ys[i]) + " " +
                                GraphFigure(one.row[UpColumn(i)]));
    }
    return reading;
  }
  reading.both = true;
  const double ticks = double(b->tick) - double(a->tick);
  const std::uint64_t apart = b->tick > a->tick ? b->tick - a->tick : a->tick - b->tick;
  reading.head = moment("A", *a) + ", " + moment("B", *b) + ": " + SignedSeconds(a->tick, b->tick) +
                 ", " + GroupedNumber(apart) + (apart == 1 ? " tick apart" : " ticks apart");
  for (std::size_t i = 0; i < choice_.ys.size(); ++i) {
    const Quantity& y = choice_.ys[i];
    const double atA = a->row[UpColumn(i)], atB = b->row[UpColumn(i)];
    const double change = atB - atA;
    const std::string unit(QuantityUnit(y));
    std::string figures = QuantityName(y) + " " + GraphFigure(atA) + " at A, " + GraphFigure(atB) +
                          " at B, by " + GraphFigure(change) + " " + unit;
    if (ticks != 0) {
      figures += ", " + GraphFigure(change / (ticks / kTicksPerSecond)) + " " + unit + "/s";
    }
    reading.figures.push_back(std::move(figures));
  }
  return reading;
}

std::string Graph::MarksText() const {
  const MarksReading reading = Marks();
  if (reading.head.empty()) return {};
  std::string text = reading.head;
  for (std::size_t i = 0; i < reading.figures.size(); ++i) {
    text += reading.both ? "; " : i == 0 ? ": " : ", ";
    text += reading.figures[i];
  }
  return text + ".";
}

std::string Graph::MarksLines() const {
  const MarksReading reading = Marks();
  std::string text = reading.head;
  if (!reading.figures.empty()) text += ':';
  for (const std::string& figures : reading.figures) text += '\n' + figures;
  return text;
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
  // Fewer decimals as the whole part grows: 3.14159 gives "3.142", 179.56 gives "179.6" and
  // 12345.6 stays "12345.6". Small values stop at four decimals, so 0.05 gives "0.0500". Zero is
  // taken as having one whole digit, since its logarithm is not finite, and gives "0.000".
  const int decimals = std::clamp(3 - whole, 1, 4);
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

}  // namespace elastica
