// Where time stops for a moment, and what the notice says of one: the kind
// of moment the ticks pause at, whether a command found one, and the tick
// whose moments the notice says while the program stands there.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "programs/moments.h"

namespace elastica {

class MomentStops {
 public:
  // The ticks stop on the tick at which the program finds a moment of
  // `kind`; none: they never do.
  void PauseAt(std::optional<MomentKind> kind) { kind_ = kind; }
  const std::optional<MomentKind>& pauseAt() const { return kind_; }
  // The moments a command found. `between`: the user's own command between
  // two ticks (a mass let go), so that the next call pauses there, before
  // any tick more.
  void Found(std::span<const Moment> moments, bool between) {
    if (!kind_ || moments.empty()) return;
    for (const Moment& m : moments) {
      if (m.kind != *kind_) continue;
      hit_ = true;
      if (between) beforeTick_ = true;
    }
  }
  // Whether one was found since the ticks were last taken, and between two.
  bool hit() const { return hit_; }
  void Forget() { hit_ = false; }
  bool TakeBeforeTick() { return std::exchange(beforeTick_, false); }

  // The tick whose moments the notice says; Unsay: true where one was.
  void Said(std::uint64_t tick) { said_ = tick; }
  const std::optional<std::uint64_t>& said() const { return said_; }
  bool Unsay() { return std::exchange(said_, std::nullopt).has_value(); }

 private:
  std::optional<MomentKind> kind_;
  bool hit_ = false;
  bool beforeTick_ = false;
  std::optional<std::uint64_t> said_;
};

}  // namespace elastica
