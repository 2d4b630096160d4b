/*
 * Keeps a sliding run of rows in ascending tick order, their values matched to the watched
 * quantities by position alone.
 */
#include "session/watched_rows.h"

#include <cassert>
#include <utility>

namespace elastica {

QuantityRow RowOf(std::span<const Quantity> quantities, std::uint64_t tick, const World& world,
                  const StepForm& form) {
  // At most kMostWatched quantities may come in, as the indexing below checks no bounds.
  QuantityRow row{};
  for (std::size_t i = 0; i < quantities.size(); ++i) {
    row[i] = QuantityValue(quantities[i], tick, world, form);
  }
  return row;
}

void WatchedRows::Watch(std::vector<Quantity> quantities) {
  assert(quantities.size() <= kMostWatched);
  // The same list in the same order keeps its rows; a mere reordering starts anew, since old
  // values would stand under wrong quantities.
  if (quantities == quantities_) return;
  quantities_ = std::move(quantities);
  rows_.clear();
}

void WatchedRows::Keep(std::uint64_t tick, const World& world, const StepForm& form) {
  // Ten seconds, and as much again before the older half goes at once.
  constexpr std::size_t kKept = 2 * kWatchedRecentTicks;
  // Once full, the count swings between kWatchedRecentTicks + 1 and twice kWatchedRecentTicks.
  if (rows_.size() >= kKept) {
    rows_.erase(rows_.begin(), rows_.begin() + std::ptrdiff_t(kWatchedRecentTicks));
  }
  rows_.push_back({tick, RowOf(quantities_, tick, world, form)});
}

// Popping from the back suffices because ticks ascend; the row at `tick` itself stays.
void WatchedRows::DropAfter(std::uint64_t tick) {
  while (!rows_.empty() && rows_.back().tick > tick) rows_.pop_back();
}

}  // namespace elastica
