/*
 * Words a seek's progress as the share of its ticks already played.
 */
#include "session/long_seek.h"

#include "session/time_words.h"

namespace elastica {

std::string LongSeek::Words(std::uint64_t at, std::uint64_t first) const {
  if (!to_) return {};
  const double done = double(at - from_) / double(*to_ - from_);
  // The fraction is cut off, not rounded: from 100 to 400, standing at 200, gives 33%.
  return "Going to tick " + GroupedNumber(*to_ - first) + ": " + std::to_string(int(done * 100)) +
         "%. Esc stops there.";
}

}  // namespace elastica
