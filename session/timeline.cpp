/*
 * Keeps the commands a program took in a log, with clones of its state at intervals, and rebuilds
 * a tick by restoring a clone and taking the log again from there. Took appends at the end; Seek
 * and Forward move the place within the log, with redoing_ set while they play; a cut makes that
 * place the end. Entries point into texts_ and keyframes into entries_ by position, so a cut or a
 * bring-back must change all three together, along with last_ and untilKeep_.
 */
#include "session/timeline.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <limits>
#include <utility>

#include "programs/command_table.h"
#include "programs/float_text.h"

namespace elastica {

void Timeline::Begin(const Program& program, std::uint64_t tick) {
  entries_.clear();
  texts_.clear();
  keyframes_.clear();
  first_ = last_ = at_ = tick;
  next_ = 0;
  ++generation_;
  dropped_.reset();
  keepEvery_ = untilKeep_ = kTicksPerKeyframe;
  KeepKeyframe(program);
}

void Timeline::KeepKeyframe(const Program& program) {
  // The entry count marks where playing resumes: commands logged from here on are not yet in the
  // cloned state.
  keyframes_.push_back({.tick = last_, .entry = entries_.size(), .program = program.Clone()});
  if (keyframes_.size() > kMaxKeyframes) Thin();
}

void Timeline::Thin() {
  // Every other state goes, but the first, which the timeline begins from.
  std::vector<Keyframe> thinned;
  thinned.reserve(keyframes_.size() / 2 + 1);
  // Even places stay, so 1025 states become 513, the first and the newest among them.
  for (std::size_t i = 0; i < keyframes_.size(); ++i) {
    if (i % 2 == 0) thinned.push_back(std::move(keyframes_[i]));
  }
  keyframes_ = std::move(thinned);
  keepEvery_ *= 2;
}

bool Timeline::Took(const Command& command, const Program& program) {
  // New commands go in at the end alone: a caller standing earlier must cut first, and what the
  // timeline itself plays must not be logged twice.
  assert(AtEnd() && !redoing_);
  if (command.op == Op::Tick) {
    // Four thousand million ticks are two years at 64 a second: past that
    // the timeline begins again rather than count wrong.
    if (last_ - first_ >= std::numeric_limits<std::uint32_t>::max()) {
      // Offsets in entries are 32 bits wide, so a new beginning keeps them from wrapping. It keeps
      // a state too, hence true.
      Begin(program, last_ + 1);
      return true;
    }
    at_ = ++last_;
    if (--untilKeep_ != 0) return false;
    KeepKeyframe(program);
    // Set after KeepKeyframe, which may have thinned the states and doubled keepEvery_.
    untilKeep_ = keepEvery_;
    return true;
  }
  Entry entry{.tick = std::uint32_t(last_ - first_),
              .op = command.op,
              .box = command.box,
              .a = BitsOf(command.x),
              .b = BitsOf(command.y)};
  // A text command has its x and y slots reused for the place and length of its text in texts_.
  if (InfoOf(command.op).payload == Payload::Text) {
    entry.a = std::uint32_t(texts_.size());
    entry.b = std::uint32_t(command.text.size());
    texts_ += command.text;
  }
  entries_.push_back(entry);
  next_ = entries_.size();
  return false;
}

std::size_t Timeline::EntriesAt(std::uint64_t tick) const {
  if (tick == last_) return entries_.size();
  // The first tick holds what came before the next; any other tick what
  // came before it.
  const std::uint32_t upTo = std::uint32_t(tick - first_) + (tick == first_ ? 1 : 0);
  // Entries are appended in tick order, so a binary search works. With first_ at 100, tick 105
  // counts entries whose offset is below 5, and tick 100 those at offset 0.
  return std::size_t(std::partition_point(entries_.begin(), entries_.end(),
                                          [upTo](const Entry& e) { return e.tick < upTo; }) -
                     entries_.begin());
}

Command Timeline::CommandOf(const Entry& entry) const {
  Command command;
  command.op = entry.op;
  command.box = entry.box;
  if (InfoOf(entry.op).payload == Payload::Text) {
    command.text = std::string_view(texts_).substr(entry.a, entry.b);
  } else {
    command.x = FloatOfBits(entry.a);
    command.y = FloatOfBits(entry.b);
  }
  return command;
}

const Timeline::Keyframe& Timeline::Base(std::uint64_t tick) const {
  const std::size_t entries = EntriesAt(tick);
  // The latest state kept before the tick, so that the tick itself is
  // played and draws its frame; at the first tick, the first state.
  auto it =
      std::partition_point(keyframes_.begin(), keyframes_.end(), [tick, this](const Keyframe& k) {
        return k.tick < tick || (tick == first_ && k.tick == first_);
      });
  assert(it != keyframes_.begin());
  --it;
  while (it->entry > entries) --it;  // kept after commands the tick does not hold
  return *it;
}

std::size_t Timeline::TakeHeld(Program& program, std::uint64_t tick, std::size_t next) const {
  NullSurface none;
  for (const std::size_t held = EntriesAt(tick); next < held; ++next) {
    program.Take(CommandOf(entries_[next]), none);
  }
  return next;
}

// The commands taken after the restore matter at the first tick, whose state was kept before any
// command; a state kept at a later tick already has what came before its step.
std::size_t Timeline::RestoreTo(Program& program, const Keyframe& keyframe) const {
  program.Restore(*keyframe.program);
  return TakeHeld(program, keyframe.tick, keyframe.entry);
}

void Timeline::Seek(Program& program, std::uint64_t tick, DrawSurface& frame) {
  assert(tick >= first_ && tick <= last_);
  const Keyframe& base = Base(tick);
  // Set before the program takes anything, so that Redoing() can tell these commands from new
  // ones.
  redoing_ = true;
  std::size_t next = RestoreTo(program, base);
  PlayOn(program, base.tick, next, tick, frame, [](std::uint64_t, const Program&) {});
  // No tick drew the first.
  if (tick == first_) program.Draw(frame);
  redoing_ = false;
  at_ = tick;
  next_ = next;
}

void Timeline::PlayAgain(std::uint64_t from, std::uint64_t to, Program& program,
                         CommandWatcher& watcher) const {
  assert(from >= first_ && from <= to && to <= last_);
  // Every keyframe is a state right after its tick's step, as `from` is.
  auto base = std::partition_point(keyframes_.begin(), keyframes_.end(),
                                   [from](const Keyframe& k) { return k.tick <= from; });
  assert(base != keyframes_.begin());
  --base;
  // The watcher stays off while the program catches up from the keyframe to `from`, or it would be
  // given commands from before its start.
  program.Watch(nullptr);
  program.Restore(*base->program);
  std::size_t next = base->entry;
  NullSurface none;
  const auto nothing = [](std::uint64_t, const Program&) {};
  PlayOn(program, base->tick, next, from, none, nothing);
  program.Watch(&watcher);
  PlayOn(program, from, next, to, none, nothing);
  // When `from` and `to` are the same tick, PlayOn may take no step, and commands held there are
  // still to be taken; after a step to `to` none are left.
  TakeHeld(program, to, next);
}

void Timeline::Forward(Program& program, DrawSurface& frame) {
  assert(!AtEnd());
  redoing_ = true;
  // PlayOn moves next_ on by reference, so only at_ is left to advance.
  PlayOn(program, at_, next_, at_ + 1, frame, [](std::uint64_t, const Program&) {});
  ++at_;
  redoing_ = false;
}

void Timeline::Cut(Dropped dropped) {
  // Standing at the end cuts nothing, and ticks kept by an earlier cut stay available.
  if (AtEnd()) return;
  Future future = TakeFuture();
  if (dropped == Dropped::Kept) {
    dropped_ = std::move(future);
  } else {
    dropped_.reset();
  }
}

Timeline::Future Timeline::TakeFuture() {
  assert(!AtEnd());
  ++generation_;
  Future future;
  future.at = at_;
  future.last = last_;
  future.untilKeep = untilKeep_;
  // Counted while last_ is still the old end: once last_ equals at_, EntriesAt would return every
  // entry and nothing would be cut.
  const std::size_t entries = EntriesAt(at_);
  future.entries.assign(std::make_move_iterator(entries_.begin() + std::ptrdiff_t(entries)),
                        std::make_move_iterator(entries_.end()));
  entries_.erase(entries_.begin() + std::ptrdiff_t(entries), entries_.end());
  auto kept = keyframes_.end();
  while (kept != keyframes_.begin() &&
         (std::prev(kept)->tick > at_ || std::prev(kept)->entry > entries)) {
    --kept;
  }
  future.entriesFrom = entries;
  future.keyframes.assign(std::make_move_iterator(kept), std::make_move_iterator(keyframes_.end()));
  keyframes_.erase(kept, keyframes_.end());
  // Texts are stored in entry order, so the last text entry still standing ends the part of texts_
  // to keep; with none, all of it goes.
  future.textsFrom = std::min(texts_.size(), [this] {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (InfoOf(it->op).payload == Payload::Text) return std::size_t(it->a) + it->b;
    }
    return std::size_t(0);
  }());
  future.texts = texts_.substr(future.textsFrom);
  texts_.resize(future.textsFrom);
  last_ = at_;
  next_ = entries_.size();
  // Keeps the spacing from the last state left: with states 1024 apart, the last at 2048 and a cut
  // at 3000, 72 ticks remain. The result is at least 1, which the countdown in Took needs, since
  // it decrements before it compares with zero.
  untilKeep_ = keepEvery_ - (last_ - keyframes_.back().tick) % keepEvery_;
  return future;
}

std::uint64_t Timeline::dropped() const { return dropped_ ? dropped_->last - dropped_->at : 0; }

void Timeline::BringBack(Program& program, DrawSurface& frame) {
  assert(dropped_);
  Future future = std::move(*dropped_);
  dropped_.reset();
  ++generation_;
  // The tick the cut was made at stands as it did: only what came after
  // it since goes, though it is the last, which holds all.
  entries_.erase(entries_.begin() + std::ptrdiff_t(future.entriesFrom), entries_.end());
  while (keyframes_.back().tick > future.at) keyframes_.pop_back();
  // The returning entries hold positions in texts_, so texts added since the cut must go before
  // the old ones are appended, or those positions would point at the wrong text.
  texts_.resize(future.textsFrom);
  entries_.insert(entries_.end(), future.entries.begin(), future.entries.end());
  texts_ += future.texts;
  keyframes_.insert(keyframes_.end(), std::make_move_iterator(future.keyframes.begin()),
                    std::make_move_iterator(future.keyframes.end()));
  while (keyframes_.size() > kMaxKeyframes) Thin();
  // Must come before Seek, which reads last_ to tell which commands a tick holds.
  last_ = future.last;
  untilKeep_ = std::min(future.untilKeep, keepEvery_);
  Seek(program, future.at, frame);
}

}  // namespace elastica
