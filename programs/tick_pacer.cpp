#include "programs/tick_pacer.h"

namespace elastica {

std::chrono::milliseconds TickPacer::Start(Duration now) {
  deadline_ = now + period_;
  return DelayUntilDeadline(now);
}

std::chrono::milliseconds TickPacer::Next(Duration now) {
  deadline_ += period_;
  if (deadline_ <= now) {
    // Late by a whole period or more: skip what was missed, keep the phase.
    const auto missed = (now - deadline_) / period_ + 1;
    deadline_ += missed * period_;
  }
  return DelayUntilDeadline(now);
}

std::chrono::milliseconds TickPacer::DelayUntilDeadline(Duration now) const {
  // Timers count whole milliseconds; rounding to the nearest keeps the error
  // of each tick within half a millisecond, and it never accumulates because
  // the next deadline is measured from this one, not from when the timer fired.
  return std::chrono::round<std::chrono::milliseconds>(deadline_ - now);
}

}  // namespace elastica
