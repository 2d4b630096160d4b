#include "session/session_clock.h"

#include <algorithm>
#include <cstddef>

#include "programs/tick_pacer.h"

namespace elastica {

namespace {

constexpr std::array<std::string_view, kSpeedEighths.size()> kSpeedNames{"1/8", "1/4", "1/2",
                                                                         "1",   "2",   "4"};

// How often, in the front end's calls, the time shown follows a playing
// program: four times a second while its picture moves, so that the
// reading follows the motion; once a second, as a clock does, while the
// picture stands still, so that a program at rest repaints almost nothing.
constexpr int kTimeShownMovingCalls = kTicksPerSecond / 4;
constexpr int kTimeShownStillCalls = kTicksPerSecond;

}  // namespace

std::string_view SpeedName(int speed) { return kSpeedNames.at(std::size_t(speed)); }

void SessionClock::SetSpeed(int speed) {
  speed_ = std::clamp(speed, 0, int(kSpeedEighths.size()) - 1);
}

bool SessionClock::ShowTime(std::uint64_t tick, bool now, bool moving) {
  ++sinceShown_;
  const int every = moving ? kTimeShownMovingCalls : kTimeShownStillCalls;
  if (!now && (tick == shownAt_ || sinceShown_ < every)) return false;
  shownAt_ = tick;
  sinceShown_ = 0;
  return true;
}

}  // namespace elastica
