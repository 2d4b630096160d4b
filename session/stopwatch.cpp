/*
 * Holds a start tick and a stop tick and works out each reading from them and the tick passed in.
 * Nothing counts up here, so a seek needs no call.
 */
#include "session/stopwatch.h"

#include <algorithm>

#include "programs/tick_pacer.h"
#include "session/time_words.h"

namespace elastica {

void Stopwatch::StartOrStop(std::uint64_t tick) {
  if (start_ && !stop_) {
    // After a step back to before the start, the stop is held to the start and reads zero.
    stop_ = std::max(tick, *start_);
    return;
  }
  start_ = tick;
  stop_.reset();
}

std::uint64_t Stopwatch::Ticks(std::uint64_t tick) const {
  if (!start_) return 0;
  const std::uint64_t end = stop_.value_or(tick);
  return end > *start_ ? end - *start_ : 0;
}

std::string MillisecondsText(std::uint64_t ticks) {
  // In whole numbers: a tick is exactly 15.625 ms.
  constexpr std::uint64_t kTicks = kTicksPerSecond;
  const std::uint64_t whole = ticks / kTicks;
  // 90 ticks leave 26 over: (26 * 1000 + 32) / 64 is 406. At most 63 are left, giving 984, so
  // nothing carries into the seconds.
  const std::uint64_t thousandths = (ticks % kTicks * 1000 + kTicks / 2) / kTicks;
  std::string text = std::to_string(thousandths);
  text.insert(0, 3 - text.size(), '0');
  return GroupedNumber(whole) + "." + text + " s";
}

std::string Stopwatch::Text(std::uint64_t tick) const {
  const std::uint64_t ticks = Ticks(tick);
  return MillisecondsText(ticks) + ", " + GroupedNumber(ticks) + (ticks == 1 ? " tick" : " ticks");
}

}  // namespace elastica
