// The session's time: the pause, a tick on and back, seeks, the speed,
// new input at an earlier tick taking over, and the energies reckoned while
// a view of them is shown. What the timeline holds is session/timeline.h's.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "session/moment_words.h"
#include "session/session.h"

namespace elastica {

void Session::Pause(bool paused) {
  clock_.Pause(paused);
  if (seek_.on()) Escape();
  TimeChanged();
}

void Session::SayPaused() {
  notices_.SayTime(clock_.paused(), ticks() - firstTick(),
                   clock_.speed() == kNormalSpeed ? "" : SpeedName(clock_.speed()),
                   Replaying() ? playback_.name() : "", StopwatchWords());
}

std::string Session::StopwatchWords() const {
  const std::optional<std::uint64_t>& start = stopwatch_.start();
  if (!start) return {};
  // A reading that ran on with every tick would be a clock to a screen
  // reader: while it runs and plays, when it started.
  if (stopwatch_.running() && !clock_.paused()) {
    return "Stopwatch running since " + MomentText(*start - std::min(*start, firstTick())) + ".";
  }
  return "Stopwatch: " + StopwatchText() + ".";
}

void Session::SetSpeed(int speed) {
  clock_.SetSpeed(speed);
  TimeChanged();
}

std::uint64_t Session::lastTick() const {
  return playback_.on() ? std::max(timeline_.last(), playback_.end()) : timeline_.last();
}

std::string Session::TimeText() const {
  const std::uint64_t at = ticks() - firstTick();
  return SecondsText(at) + ", tick " + GroupedNumber(at) + " of " +
         GroupedNumber(lastTick() - firstTick());
}

void Session::StepForward() {
  clock_.Pause(true);
  if (seek_.on()) Escape();
  if (!OneTick()) {
    // A replay whose lines before its tick took the budget: on to the tick.
    while (playback_.on() && Played(playback_.Next(frame_, SIZE_MAX)) == Playback::Step::Waits) {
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
  seek_.Stop();
  tick = std::clamp(tick, firstTick(), lastTick());
  if (playback_.on() && tick == timeline_.first() && timeline_.last() == tick) {
    // All that a replay does before its first tick, however long.
    Played(playback_.UpToTick(noFrame_));
  }
  if (tick <= timeline_.last()) {
    if (tick != ticks()) timeline_.Seek(*program_, tick, frame_);
  } else {
    // Ahead of what the replay has played: it plays on to there, checking
    // its expect lines on the way, a slice now and the rest a slice a call.
    if (!timeline_.AtEnd()) timeline_.Seek(*program_, timeline_.last(), frame_);
    seek_.Begin(tick, ticks());
    GoOnSeeking();
  }
  DrawFirstTick();
  changes_.texts = true;
  TimeChanged();
}

void Session::GoOnSeeking() {
  for (std::uint64_t n = 0; n < kSeekTicksPerCall; ++n) {
    if (!playback_.on() || timeline_.last() >= seek_.to() ||
        Played(playback_.Next(frame_, SIZE_MAX)) != Playback::Step::Ticked) {
      seek_.Stop();
      break;
    }
  }
  SaySeeking();
}

void Session::SaySeeking() { notices_.SaySeeking(seek_.Words(ticks(), firstTick())); }

void Session::Escape() {
  if (seek_.on()) {
    // Paused where the seek has come to.
    seek_.Stop();
    SaySeeking();
    changes_.texts = true;
    TimeChanged();
    return;
  }
  EndReplay();
}

void Session::CutRecordingBack() { RecordingStopped(recording_.CutBack(timeline_, *program_)); }

void Session::DropFuture(Timeline::Dropped dropped) {
  timeline_.Cut(dropped);
  ahead_.Stop();
  moments_.Cut(ticks(), firstTick(), dropped == Timeline::Dropped::Kept);
  ForgetLater();
}

void Session::ForgetLater() {
  rows_.DropAfter(ticks());
  picture_.DropAfter(ticks());
}

void Session::TakeOver(const std::optional<Command>& window) {
  CutRecordingBack();
  const std::uint64_t later = timeline_.last() - ticks();
  DropFuture(Timeline::Dropped::Kept);
  moments_.TookOver(ticks());
  notices_.Tell("Took over at " + MomentText(ticks() - firstTick()) + ": " + LaterTicksText(later) +
                    " dropped. " + std::string(kBringBackKey) + " brings them back.",
                kTakeOverNoticeCalls);
  // The chain had its window where it stood at this tick; the window is
  // where the user left it since, and moved there without a push.
  const std::optional<WindowPlace> place = program_->windowPlace();
  if (place && window && *place != WindowPlace{window->x, window->y}) {
    program_->Take(PlaceCommand(window->x, window->y), noFrame_);
  }
  TimeChanged();
}

// A replay begins the timeline anew, and its ends drop what they cut for
// good: none while one plays.
std::uint64_t Session::droppedTicks() const { return timeline_.dropped(); }

void Session::BringBack() {
  if (droppedTicks() == 0) return;
  if (seek_.on()) Escape();
  clock_.Pause(true);
  const std::uint64_t later = timeline_.dropped();
  timeline_.BringBack(*program_, frame_);
  moments_.BringBack();
  ForgetLater();
  // A recording being made holds the timeline that stands.
  RecordingStopped(recording_.CutBackThroughEnd(timeline_, *program_));
  notices_.Tell("Brought back the " + LaterTicksText(later) + ".", kTakeOverNoticeCalls);
  changes_.texts = true;
  TimeChanged();
}

void Session::TakeOverReplay() {
  DropFuture();
  moments_.TookOver(ticks());
  LetReplayGo();
  playback_.TakenOver(ticks());
  Ended();
  TimeChanged();
}

const std::string& Session::replayStatus() const {
  static const std::string kPaused = "paused";
  return Replaying() && clock_.paused() ? kPaused : playback_.status();
}

void Session::GoToMoment(bool next) {
  const std::optional<Moment> to = next ? moments_.After(ticks()) : moments_.Before(ticks());
  if (!to || to->tick < firstTick()) {
    clock_.Pause(true);
    TimeChanged();
    notices_.Tell(next ? (moments_.Scanning() ? "No later moment found yet." : "No later moment.")
                       : "No earlier moment.",
                  kMomentNoticeCalls);
    return;
  }
  Seek(to->tick);
  SayMoments(to->tick);
}

std::string Session::MomentWords(const Moment& moment) const {
  Moment shown = moment;
  shown.tick -= std::min(moment.tick, firstTick());
  return MomentSentence(scene(), shown);
}

void Session::SayMoments(std::uint64_t tick) {
  std::string words;
  for (const Moment& m : moments_.At(tick)) {
    if (!words.empty()) words += ' ';
    words += MomentWords(m);
  }
  stops_.Said(tick);
  notices_.SayMoment(std::move(words));
}

void Session::ForgetMomentSaid() {
  if (stops_.Unsay()) notices_.SayMoment({});
}

void Session::StartOrStopStopwatch() {
  ForgetMomentSaid();
  stopwatch_.StartOrStop(ticks());
  notices_.Supersede();
  TimeChanged();
}

void Session::TimeChanged() {
  changes_.time = true;
  if (Replaying()) changes_.status = true;  // paused, or playing again
  SayPaused();
  // A front end shows the tick gone to at once, not at the next tick.
  ComposePicture();
}

}  // namespace elastica
