// Everything a program took since its timeline began, in order, with the
// program's whole state kept every so often, so that any tick of it can be
// had again, bit for bit, by playing on from the nearest state kept before
// it. The world is exact, so playing the same commands again gives the
// same bits: a tick is never stored, only counted.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "programs/program.h"
#include "view/draw_surface.h"
#include "view/null_surface.h"

namespace elastica {

// Ticks between two states kept, at first: a seek plays at most this many,
// well under a millisecond, and a playing program copies its state once in
// sixteen seconds.
inline constexpr std::uint64_t kTicksPerKeyframe = 1024;
// States kept at most; past it every other one goes and the rest stand
// twice as far apart, so that a program left running for days holds
// memory in proportion to what the user did, not to how long it ran.
inline constexpr std::size_t kMaxKeyframes = 1024;

class Timeline {
 public:
  // A keyframe, a state kept: the program right after tick `tick`'s step
  // (the first: as the timeline began), having taken the first `entry`
  // commands.
  struct Keyframe {
    std::uint64_t tick = 0;
    std::size_t entry = 0;
    std::unique_ptr<Program> program;
  };

  // Begins anew at `tick`, the program as it stands.
  void Begin(const Program& program, std::uint64_t tick);

  std::uint64_t first() const { return first_; }
  std::uint64_t last() const { return last_; }
  // The tick the program stands at.
  std::uint64_t at() const { return at_; }
  bool AtEnd() const { return at_ == last_; }
  // Whether the timeline plays its own commands into the program (in Seek
  // and Forward): what the program takes then is not new.
  bool Redoing() const { return redoing_; }

  // What the program took at the end of the timeline, new. True when a
  // keyframe was kept with it, a place where what goes beside the timeline
  // (a recording being made) can mark its own.
  bool Took(const Command& command, const Program& program);

  // Makes the program its state at `tick` (first to last): after that
  // tick and nothing after it, but at the first tick, which holds what
  // came before the next, and at the last, which holds all. The frame is
  // that tick's own, or at the first tick the world as it stands; the
  // ticks before it draw nothing.
  void Seek(Program& program, std::uint64_t tick, DrawSurface& frame);
  // Before the end: on to the next tick, the timeline's own commands first.
  void Forward(Program& program, DrawSurface& frame);
  // The state a Seek to `tick` plays on from.
  const Keyframe& Base(std::uint64_t tick) const;
  // Plays the timeline from `from` to `to` (first to last) into `program`,
  // a program of its kind, and calls each(tick, program) after each tick in
  // between and at `from` itself; the program the session shows and the
  // place it stands at are left alone.
  template <typename Each>
  void Walk(Program& program, std::uint64_t from, std::uint64_t to, Each each) const;
  // Plays the timeline again into `program`, a program of its kind, up to
  // tick `to` (from `from` to the last) and what it holds, the program the
  // session shows left alone; `watcher` (a recording cut back to `from`)
  // takes every command and tick after the state right after tick `from`'s
  // step (or the first's, as the timeline began).
  void PlayAgain(std::uint64_t from, std::uint64_t to, Program& program,
                 CommandWatcher& watcher) const;
  // Changes each time ticks already kept stop standing (a take-over, a new
  // beginning), so that what was reckoned from them can be known to be old.
  std::uint64_t generation() const { return generation_; }
  // Drops everything after the tick the program stands at, which becomes
  // the last: the user takes over there. `Kept` keeps what goes, to be
  // brought back, until the timeline is cut again or begins anew.
  enum class Dropped : std::uint8_t { Gone, Kept };
  void Cut(Dropped dropped = Dropped::Gone);
  // The ticks the last cut kept, which BringBack gives again; 0 for none.
  std::uint64_t dropped() const;
  // The ticks the last cut kept, again after the tick it was made at, in
  // place of whatever came after that tick since: the program made what
  // it was there, that tick's frame drawn.
  void BringBack(Program& program, DrawSurface& frame);

 private:
  struct Entry {
    std::uint32_t tick;  // ticks since first_ before the command
    Op op;
    std::uint8_t box;
    // The bit patterns of x and y; for Type, where its text stands in
    // texts_ and how long it is.
    std::uint32_t a, b;
  };
  // What a cut took away after tick `at`, as it stood.
  struct Future {
    std::uint64_t at = 0, last = 0;
    std::size_t entriesFrom = 0;  // how many entries stood before it
    std::deque<Entry> entries;
    std::size_t textsFrom = 0;  // where its texts stood in texts_
    std::string texts;
    std::vector<Keyframe> keyframes;
    std::uint64_t untilKeep = 0;
  };
  // Everything after the tick the program stands at, taken away.
  Future TakeFuture();
  // How many entries the program has taken at `tick`.
  std::size_t EntriesAt(std::uint64_t tick) const;
  // The commands `tick` holds from entry `next` on, taken (at the first
  // tick, what came before the next); returns the entry taken next.
  std::size_t TakeHeld(Program& program, std::uint64_t tick, std::size_t next) const;
  // The one way a timeline is played: the program made what it was at
  // `keyframe`'s tick (at the first tick, with the commands it holds); returns
  // the entry it takes next.
  std::size_t RestoreTo(Program& program, const Keyframe& keyframe) const;
  // From the program as it stands at tick `at`, `next` the entry it takes
  // next, on to tick `to`: each tick's commands, then the tick, drawn on
  // `frame` for `to` itself; each(t, program) at every tick from `at` on.
  template <typename Each>
  void PlayOn(Program& program, std::uint64_t at, std::size_t& next, std::uint64_t to,
              DrawSurface& frame, Each each) const;
  Command CommandOf(const Entry& entry) const;
  void KeepKeyframe(const Program& program);
  void Thin();

  std::deque<Entry> entries_;
  std::string texts_;
  std::vector<Keyframe> keyframes_;
  std::uint64_t first_ = 0, last_ = 0, at_ = 0;
  std::size_t next_ = 0;  // the entry the program takes next, at at_
  std::uint64_t keepEvery_ = kTicksPerKeyframe;
  std::uint64_t untilKeep_ = kTicksPerKeyframe;  // ticks at the end until the next state kept
  bool redoing_ = false;
  std::uint64_t generation_ = 0;
  std::optional<Future> dropped_;
};

template <typename Each>
void Timeline::PlayOn(Program& program, std::uint64_t at, std::size_t& next, std::uint64_t to,
                      DrawSurface& frame, Each each) const {
  NullSurface none;
  each(at, static_cast<const Program&>(program));
  for (std::uint64_t t = at; t < to; ++t) {
    // The commands after a tick belong to the next one.
    const auto since = std::uint32_t(t - first_);
    for (; next < entries_.size() && entries_[next].tick == since; ++next) {
      program.Take(CommandOf(entries_[next]), none);
    }
    program.Take(TickCommand(), t + 1 == to ? frame : none);
    // The last tick holds all that came after it.
    if (t + 1 == last_) {
      for (; next < entries_.size(); ++next) program.Take(CommandOf(entries_[next]), none);
    }
    each(t + 1, static_cast<const Program&>(program));
  }
}

template <typename Each>
void Timeline::Walk(Program& program, std::uint64_t from, std::uint64_t to, Each each) const {
  assert(from >= first_ && from <= to && to <= last_);
  const Keyframe& base = Base(from);
  std::size_t next = RestoreTo(program, base);
  NullSurface none;
  PlayOn(program, base.tick, next, to, none, [&](std::uint64_t t, const Program& at) {
    if (t >= from) each(t, at);
  });
}

}  // namespace elastica
