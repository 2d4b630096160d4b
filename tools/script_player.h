// Playing a checked script against a program, one tick at a time: the trace
// tool plays a whole script at once, a window one tick per timer tick.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/world.h"
#include "tools/trace_script.h"

namespace elastica::trace {

// What a script's commands do to a program. The reader takes window and
// start only for the chain, type and set only for the box.
class ScriptDriver {
 public:
  virtual ~ScriptDriver() = default;
  virtual void RunTick() = 0;
  virtual void Press(float x, float y) = 0;
  virtual void Move(float x, float y) = 0;
  virtual void Release() = 0;
  virtual void Restart() = 0;
  virtual void Window(float /*left*/, float /*top*/) {}
  virtual void Start(float /*left*/, float /*top*/) {}
  virtual void Type(int /*box*/, std::string_view /*text*/) {}
  virtual void Set() {}
  virtual const World& world() const = 0;
};

// An expect line that the world does not meet.
struct Difference {
  std::size_t line = 0;
  std::uint8_t slot = 0;
  std::array<std::uint32_t, 4> got{}, expected{};
};

class ScriptPlayer {
 public:
  enum class Step : std::uint8_t { Ticked, Ended, Differs };

  // Both must outlive the player.
  ScriptPlayer(const Script& script, ScriptDriver& driver) : script_(script), driver_(driver) {}

  // Plays the commands up to the next tick and that tick. Ended when the
  // script has no tick left (the commands after the last one are played);
  // Differs at an expect line that the world does not meet (see difference()).
  Step Next();

  const Difference& difference() const { return difference_; }

 private:
  // Plays one command other than a tick; false at an expect that is not met.
  bool Play(const Command& command);

  const Script& script_;
  ScriptDriver& driver_;
  std::size_t next_ = 0;         // the next command to play
  std::uint32_t ticksLeft_ = 0;  // of the tick command before it
  Difference difference_;
};

// The patterns an expect line states for a free mass of the world.
std::array<std::uint32_t, 4> PatternsOf(const World& world, SlotIndex slot);

}  // namespace elastica::trace
