#include "session/notices.h"

#include <utility>

#include "session/time_words.h"

namespace elastica {

void Notices::SetRestartKey(std::string_view key) {
  restartKey_ = key;
  outside_.clear();
  out_ = "The masses have left the picture: " + restartKey_ + " starts the scene again.";
}

void Notices::SayOptionsOutside(std::string_view outside) {
  if (outside == outside_) return;
  outside_ = outside;
  // Past their ranges, the options would send them off again after a
  // restart that types the same texts: they are what to change.
  out_ =
      outside_.empty()
          ? "The masses have left the picture: " + restartKey_ + " starts the scene again."
          : "The masses have left the picture: " + outside_ + ". Change the options and click Set.";
}

void Notices::SetDragSwitch(std::string_view how) {
  classic_ = "Classic drag: a fling leaves against its throw. " + std::string(how);
}

void Notices::Tell(std::string notice, int calls) {
  if (!announce_) return;
  told_ = std::move(notice);
  toldCalls_ = told_.empty() ? 0 : calls;
}

void Notices::SayMoment(std::string words) {
  if (!words.empty()) Supersede();
  moment_ = std::move(words);
}

void Notices::AdviseClassicFling() {
  classicAdvised_ = true;
  classicCalls_ = kClassicFlingNoticeCalls;
}

void Notices::SayTime(bool paused, std::uint64_t tick, std::string_view speed,
                      std::string_view replay, std::string_view stopwatch) {
  const std::string pace = speed.empty() ? "" : "Speed " + std::string(speed) + ".";
  if (!paused) {
    time_ = pace;
  } else {
    const std::string where = MomentText(tick) + ". P plays.";
    time_ = replay.empty() ? "Paused at " + where
                           : "Replay of " + std::string(replay) + ", paused at " + where;
    if (!pace.empty()) time_ += ' ' + pace;
  }
  if (!stopwatch.empty()) {
    if (!time_.empty()) time_ += ' ';
    time_ += stopwatch;
  }
}

void Notices::SayRecordingStopped(const std::string& why) {
  recording_ = "The recording stopped: " + why + ".";
}

void Notices::Tick() {
  if (toldCalls_ > 0) --toldCalls_;
  if (classicCalls_ > 0) --classicCalls_;
}

std::string_view Notices::Current(const Standing& now) const {
  if (!seeking_.empty()) return seeking_;
  // A replay's news explains the rest: it is shown for its time whatever
  // else stands, but that it plays while it stands paused.
  if (toldCalls_ > 0 && !(now.paused && told_ == kPlayingNotice)) return told_;
  if (!moment_.empty()) return moment_;
  if (now.paused) return time_;
  // Masses gone from sight for good: the way back first, even when their
  // motion also ran out of range, which a restart mends as well.
  if (now.allOut) return out_;
  if (!now.undone.empty()) return now.undone;
  // Advice, below what is wrong: a recording that stopped is lost work.
  if (now.recordingStopped) return recording_;
  if (classicCalls_ > 0) return classic_;
  return time_;  // playing: the speed, when it is not 1
}

}  // namespace elastica
