// The quantities a graph watches, reckoned for each tick as the program
// takes it anew, and only while watched: the latest ten seconds and a
// little, each at the moment of its tick, so that a graph of a playing
// program plays nothing again.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "core/world.h"
#include "programs/program.h"
#include "programs/quantities.h"
#include "programs/tick_pacer.h"

namespace elastica {

// The ticks of watched quantities kept as they come: ten seconds.
inline constexpr std::size_t kWatchedRecentTicks = std::size_t(10) * kTicksPerSecond;
// The most quantities reckoned a tick while they are watched: a graph's
// X, its four Ys and the four energies of its bars.
inline constexpr std::size_t kMostWatched = 9;
using QuantityRow = std::array<double, kMostWatched>;
// The quantities' values at a tick, in their order, the rest 0.
QuantityRow RowOf(std::span<const Quantity> quantities, std::uint64_t tick, const World& world,
                  const StepForm& form);

struct TickRow {
  std::uint64_t tick;
  QuantityRow values;
};

class WatchedRows {
 public:
  // These quantities from now on; none watches nothing. Other quantities
  // begin the rows anew.
  void Watch(std::vector<Quantity> quantities);
  const std::vector<Quantity>& quantities() const { return quantities_; }
  const std::deque<TickRow>& rows() const { return rows_; }
  // A tick taken anew, as the program stands after it.
  // A tick taken anew, as the program stands after it: asked for its world
  // only while something is watched.
  void Took(std::uint64_t tick, const Program& program) {
    if (!quantities_.empty()) Keep(tick, program.world(), program.stepForm());
  }
  // Those after a tick gone back to; none for a timeline begun anew.
  void DropAfter(std::uint64_t tick);
  void Clear() { rows_.clear(); }

 private:
  void Keep(std::uint64_t tick, const World& world, const StepForm& form);

  std::vector<Quantity> quantities_;
  std::deque<TickRow> rows_;
};

}  // namespace elastica
