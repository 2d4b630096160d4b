// The session's time: the pause, a tick on and back, seeks, the speed,
// new input at an earlier tick taking over, and the energies reckoned while
// a view of them is shown. What the timeline holds is session/timeline.h's.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "chain/chain_program.h"
#include "session/session.h"

namespace elastica {

std::string GroupedNumber(std::uint64_t n) {
  std::string digits = std::to_string(n);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ',');
  return digits;
}

void Session::Pause(bool paused) {
  clock_.Pause(paused);
  if (seekingTo_) Escape();
  TimeChanged();
}

void Session::SayPaused() {
  notices_.SayTime(clock_.paused(), ticks(),
                   clock_.speed() == kNormalSpeed ? "" : SpeedName(clock_.speed()));
}

void Session::SetSpeed(int speed) {
  clock_.SetSpeed(speed);
  TimeChanged();
}

std::uint64_t Session::lastTick() const {
  return player_ ? std::max(timeline_.last(), replayEnd_) : timeline_.last();
}

std::string Session::TimeText() const {
  return "tick " + GroupedNumber(ticks() - firstTick()) + " of " +
         GroupedNumber(lastTick() - firstTick());
}

void Session::StepForward() {
  clock_.Pause(true);
  if (seekingTo_) Escape();
  if (!OneTick()) {
    // A replay whose lines before its tick took the budget: on to the tick.
    while (player_ && PlayerStep(*player_, frame_, SIZE_MAX) == Played::Waits) {
    }
  }
  TimeChanged();
}

void Session::StepBack() {
  if (ticks() > firstTick()) {
    Seek(ticks() - 1);
  } else {
    Pause(true);
  }
}

void Session::Seek(std::uint64_t tick) {
  clock_.Pause(true);
  seekingTo_.reset();
  tick = std::clamp(tick, firstTick(), lastTick());
  if (player_ && tick == timeline_.first() && timeline_.last() == tick) {
    // All that a replay does before its first tick, however long.
    const trace::ScriptPlayer::Step step = player_->UpToTick(noFrame_);
    if (step == trace::ScriptPlayer::Step::Differs) Settle(*player_, step);
  }
  if (tick <= timeline_.last()) {
    if (tick != ticks()) timeline_.Seek(*program_, tick, frame_);
  } else {
    // Ahead of what the replay has played: it plays on to there, checking
    // its expect lines on the way, a slice now and the rest a slice a call.
    if (!timeline_.AtEnd()) timeline_.Seek(*program_, timeline_.last(), frame_);
    seekingTo_ = tick;
    seekingFrom_ = ticks();
    GoOnSeeking();
  }
  DrawFirstTick();
  changes_.texts = true;
  TimeChanged();
}

void Session::GoOnSeeking() {
  const std::uint64_t to = seekingTo_.value_or(0);
  for (std::uint64_t n = 0; n < kSeekTicksPerCall; ++n) {
    if (!player_ || timeline_.last() >= to ||
        PlayerStep(*player_, frame_, SIZE_MAX) != Played::Ticked) {
      seekingTo_.reset();
      break;
    }
  }
  SaySeeking();
}

void Session::SaySeeking() {
  if (!seekingTo_) {
    notices_.SaySeeking({});
    return;
  }
  const double done = double(ticks() - seekingFrom_) / double(*seekingTo_ - seekingFrom_);
  notices_.SaySeeking("Going to tick " + GroupedNumber(*seekingTo_ - firstTick()) + ": " +
                      std::to_string(int(done * 100)) + "%. Esc stops there.");
}

void Session::Escape() {
  if (seekingTo_) {
    // Paused where the seek has come to.
    seekingTo_.reset();
    SaySeeking();
    changes_.texts = true;
    TimeChanged();
    return;
  }
  EndReplay();
}

void Session::CutRecordingBack() {
  if (recorder_ == nullptr || timeline_.AtEnd()) return;
  const std::uint64_t at = ticks();
  const Timeline::Keyframe& base = timeline_.Base(at);
  if (!base.mark) return;
  recorder_->CutBack(*base.mark, at);
  NoteRecorderError();
  if (!recorder_->error().empty()) return;
  // The recorder takes the timeline's commands again from there to here.
  const std::unique_ptr<Program> again = program_->Clone();
  again->Watch(recorder_.get());
  timeline_.PlayAgainFrom(base, at, *again);
  NoteRecorderError();
}

void Session::DropFuture() {
  timeline_.Cut();
  while (!recentEnergies_.empty() && recentEnergies_.back().tick > ticks()) {
    recentEnergies_.pop_back();
  }
}

void Session::TakeOver(const std::optional<Command>& window) {
  CutRecordingBack();
  DropFuture();
  // The chain had its window where it stood at this tick; the window is
  // where the user left it since, and moved there without a push.
  const auto* chain = dynamic_cast<const ChainProgram*>(program_.get());
  if (chain != nullptr && window &&
      (chain->WindowLeft() != window->x || chain->WindowTop() != window->y)) {
    program_->Take(PlaceCommand(window->x, window->y), noFrame_);
  }
  TimeChanged();
}

void Session::TakeOverReplay() {
  const std::string at = std::to_string(ticks());
  DropFuture();
  LetReplayGo();
  Ended("taken over at tick " + at, scriptName_ + ": taken over at tick " + at,
        "Taken over at tick " + at + ": the program goes on from here.");
  TimeChanged();
}

void Session::WatchEnergies(bool watched) {
  energiesWatched_ = watched;
  recentEnergies_.clear();
}

void Session::TimeChanged() {
  changes_.time = true;
  SayPaused();
}

}  // namespace elastica
