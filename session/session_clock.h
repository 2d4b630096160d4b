// The session's clock: whether it runs, how fast, and how often the time
// shown follows it. A speed changes how many ticks a call of the front
// end's timer takes, never what a tick does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace elastica {

// The speeds the clock may run at, in eighths of 64 ticks a second.
inline constexpr std::array<int, 6> kSpeedEighths{1, 2, 4, 8, 16, 32};
inline constexpr int kNormalSpeed = 3;
// "1/8" to "4".
std::string_view SpeedName(int speed);

class SessionClock {
 public:
  bool paused() const { return paused_; }
  void Pause(bool paused) { paused_ = paused; }
  // An index into kSpeedEighths, held to its range.
  int speed() const { return speed_; }
  void SetSpeed(int speed);

  // One call of the front end's timer: what it owes, none while paused;
  // then the ticks owed, one at a time, a fraction of one staying owed to
  // the next call.
  void Call() {
    if (!paused_) credit_ += kSpeedEighths[std::size_t(speed_)];
  }
  bool TakeTick() {
    if (credit_ < kSpeedEighths[kNormalSpeed]) return false;
    credit_ -= kSpeedEighths[kNormalSpeed];
    return true;
  }
  // A replay that waits before its tick: nothing stays owed.
  void ForgetOwed() { credit_ = 0; }

  // Whether the time shown should follow the tick the program stands at
  // now: four times a second while its picture is `moving`, once a second
  // while it stands still, at once when `now`.
  bool ShowTime(std::uint64_t tick, bool now, bool moving);

 private:
  bool paused_ = false;
  int speed_ = kNormalSpeed;
  int credit_ = 0;             // eighths of a tick owed
  std::uint64_t shownAt_ = 0;  // the tick the front end last showed
  int sinceShown_ = 0;         // calls since
};

}  // namespace elastica
