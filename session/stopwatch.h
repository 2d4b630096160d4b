// A stopwatch on the timeline: started and stopped at the ticks the
// program stands at, so that it reads the timeline's time, not the
// clock's, and a step back moves it back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace elastica {

class Stopwatch {
 public:
  // Started at `tick` when it stands stopped or was never started (from
  // zero again), else stopped there.
  void StartOrStop(std::uint64_t tick);
  void Reset() { *this = {}; }
  bool started() const { return start_.has_value(); }
  bool running() const { return start_.has_value() && !stop_.has_value(); }
  const std::optional<std::uint64_t>& start() const { return start_; }
  // The ticks it reads with the program at `tick`: from its start to its
  // stop, or while it runs to `tick`; none before its start.
  std::uint64_t Ticks(std::uint64_t tick) const;
  // "1.406 s, 90 ticks": seconds to the millisecond.
  std::string Text(std::uint64_t tick) const;

 private:
  std::optional<std::uint64_t> start_, stop_;
};

// So many ticks as seconds to the millisecond, a half up: 90 as "1.406 s".
std::string MillisecondsText(std::uint64_t ticks);

}  // namespace elastica
