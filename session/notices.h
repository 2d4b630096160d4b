// The notice over the picture: every notice a session gives, how long each
// stands, and which stands above which, decided in one place (Current).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "programs/tick_pacer.h"

namespace elastica {

// How long the news that a replay plays stands, and its end, the drag's
// rules named, and the classic fling's advice, in the front end's calls.
inline constexpr int kPlayingNoticeCalls = 3 * kTicksPerSecond;
inline constexpr int kEndNoticeCalls = 5 * kTicksPerSecond;
inline constexpr int kRulesNoticeCalls = 3 * kTicksPerSecond;
inline constexpr int kClassicFlingNoticeCalls = 6 * kTicksPerSecond;
// How long a take-over says what it dropped, and its undoing what it
// brought back.
inline constexpr int kTakeOverNoticeCalls = 6 * kTicksPerSecond;
// How long "No later moment." stands.
inline constexpr int kMomentNoticeCalls = 3 * kTicksPerSecond;

// The key that brings back what a take-over dropped, in every front end.
inline constexpr std::string_view kBringBackKey = "Ctrl+Z";

inline constexpr std::string_view kPlayingNotice = "A replay plays: your input waits. Esc ends it.";

class Notices {
 public:
  // The key that starts the scene again, as the notice of masses gone from
  // the picture names it; and how the user switches to the natural drag.
  void SetRestartKey(std::string_view key);
  // The options past their ranges, as the program names them: what the
  // notice of masses gone from the picture names instead of the key.
  void SayOptionsOutside(std::string_view outside);
  void SetDragSwitch(std::string_view how);
  // Off, news is not told at all (pictures of the scene alone).
  void Announce(bool announce) { announce_ = announce; }

  // News for `calls` calls: a replay's, the drag's rules named.
  void Tell(std::string notice, int calls);
  // The classic fling's advice, once a run.
  void AdviseClassicFling();
  bool AdvisedClassicFling() const { return classicAdvised_; }
  // Where the program stands in time (`tick`, from the timeline's first),
  // paused or at another speed than 1; in a replay, named, that it is one;
  // and the stopwatch, once started, in the words it gives.
  void SayTime(bool paused, std::uint64_t tick, std::string_view speed,
               std::string_view replay = {}, std::string_view stopwatch = {});
  // What happened at the moment the program was taken to, while it stands
  // there; empty for nothing. The user's newest words: news told before
  // goes.
  void SayMoment(std::string words);
  // The user did something newer than the news told, whose words the time
  // says (the stopwatch started or stopped): the news goes.
  void Supersede() { toldCalls_ = 0; }
  // How far a long seek has come; empty when none goes on.
  void SaySeeking(std::string words) { seeking_ = std::move(words); }
  // A recording that stopped: why.
  void SayRecordingStopped(const std::string& why);

  // One call of the front end's timer: news and advice stand a call less.
  void Tick();

  // What stands now beside the notices, which decides among them.
  struct Standing {
    bool paused = false;
    bool allOut = false;            // the masses gone from the picture for good
    std::string_view undone;        // the step undone, and why; empty when it was not
    bool recordingStopped = false;  // a recording being made stopped
  };
  // The notice over the picture (one line; empty for nothing): a long
  // seek's way, else a replay's news for its time (but that it plays while
  // it stands paused), else the moment gone to, else where a paused
  // program stands, else masses
  // gone from the picture, else a step undone, else a recording stopped
  // (which stays said), else the classic fling named, else the speed.
  std::string_view Current(const Standing& now) const;
  // The notice the picture shows from now on: true where it differs from
  // the one it showed.
  bool Shows(std::string_view now) {
    if (now == shown_) return false;
    shown_ = now;
    return true;
  }
  const std::string& shown() const { return shown_; }

 private:
  bool announce_ = true;
  std::string told_;  // news, shown for its time
  int toldCalls_ = 0;
  std::string time_;  // "Paused at 4.52 s (tick 289). P plays.", or the speed
  std::string seeking_;
  std::string moment_;
  std::string out_;
  std::string restartKey_;
  std::string outside_;
  std::string classic_;
  bool classicAdvised_ = false;
  int classicCalls_ = 0;
  std::string recording_;
  std::string shown_;
};

}  // namespace elastica
