// Deadline scheduling for the world's tick, free of any toolkit so that it
// can be tested with an injected clock.
#pragma once

#include <chrono>

namespace elastica {

// The pace for which the motion was tuned: one world step per tick.
inline constexpr int kTicksPerSecond = 64;

class TickPacer {
 public:
  using Duration = std::chrono::nanoseconds;

  explicit TickPacer(
      Duration period = std::chrono::duration_cast<Duration>(std::chrono::seconds(1)) /
                        kTicksPerSecond)
      : period_(period) {}

  // The timer starts at `now`; returns the delay until the first tick.
  std::chrono::milliseconds Start(Duration now);

  // A tick has just run at `now`; returns the delay until the next one.
  // Deadlines advance by exactly one period, so the pace never drifts; a
  // tick that came later than the next deadline moves the deadlines on
  // instead of running extra ticks to catch up.
  std::chrono::milliseconds Next(Duration now);

  Duration period() const { return period_; }

 private:
  std::chrono::milliseconds DelayUntilDeadline(Duration now) const;

  Duration period_;
  Duration deadline_{};
};

}  // namespace elastica
