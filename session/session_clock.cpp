#include "session/session_clock.h"

#include <algorithm>
#include <cstddef>

#include "programs/tick_pacer.h"

namespace elastica {

namespace {

constexpr std::array<std::string_view, kSpeedEighths.size()> kSpeedNames{"1/8", "1/4", "1/2",
                                                                         "1",   "2",   "4"};

// How often, in the front end's calls, the time shown follows a playing
// program: once a second, as a clock does, so that the time bar does not
// repaint at every tick of a program at rest.
constexpr int kTimeShownCalls = kTicksPerSecond;

}  // namespace

std::string_view SpeedName(int speed) { return kSpeedNames.at(std::size_t(speed)); }

void SessionClock::SetSpeed(int speed) {
  speed_ = std::clamp(speed, 0, int(kSpeedEighths.size()) - 1);
}

bool SessionClock::ShowTime(std::uint64_t tick, bool now) {
  ++sinceShown_;
  if (!now && (tick == shownAt_ || sinceShown_ < kTimeShownCalls)) return false;
  shownAt_ = tick;
  sinceShown_ = 0;
  return true;
}

}  // namespace elastica
