// A seek ahead of what a replay has played: it plays on to its tick a slice
// a call, and the notice says how far it has come, until it is there, the
// replay ends, or the user does something else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace elastica {

class LongSeek {
 public:
  // To `to`, from the tick the program stands at.
  void Begin(std::uint64_t to, std::uint64_t from) {
    to_ = to;
    from_ = from;
  }
  void Stop() { to_.reset(); }
  bool on() const { return to_.has_value(); }
  std::uint64_t to() const { return to_.value_or(0); }
  // "Going to tick 2,000: 45%. Esc stops there.", standing at `at`, ticks
  // counted from `first` as the time bar counts them; empty when none
  // goes on.
  std::string Words(std::uint64_t at, std::uint64_t first) const;

 private:
  std::optional<std::uint64_t> to_;
  std::uint64_t from_ = 0;
};

}  // namespace elastica
