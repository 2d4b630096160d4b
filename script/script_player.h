// Playing a checked script into a program, one tick at a time: the trace
// tool plays a whole script at once, a window one tick per timer tick.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/world.h"
#include "programs/program.h"
#include "script/trace_script.h"
#include "view/draw_surface.h"

namespace elastica::trace {

// An expect line that the world does not meet.
struct Difference {
  std::size_t line = 0;
  std::uint8_t slot = 0;
  std::array<std::uint32_t, 4> got{}, expected{};
};

class ScriptPlayer {
 public:
  enum class Step : std::uint8_t { Ticked, Ended, Differs, Paused };

  // What Next may do in one call when its caller must keep answering: a
  // line is one unit, and a typed text one more for every kTextBytesPerUnit.
  static constexpr std::size_t kTextBytesPerUnit = 64;

  // Both must outlive the player.
  ScriptPlayer(const Script& script, Program& program) : script_(script), program_(program) {}

  // Gives the program the commands up to the next tick and that tick, which
  // draws on frame. Ended when the script has no tick left (the commands
  // after the last one are given); Differs at an expect line that the world
  // does not meet (see difference()). Paused when the lines before the
  // tick took more than `budget` units: the next call goes on from there,
  // so that a window or a page answers its user between the two, however
  // many lines a script holds before a tick.
  Step Next(DrawSurface& frame, std::size_t budget = SIZE_MAX);
  // Gives the program the commands before the next tick, but not the tick:
  // Ticked when it stands before one, else as Next.
  Step UpToTick(DrawSurface& frame, std::size_t budget = SIZE_MAX);

  const Difference& difference() const { return difference_; }

 private:
  // Plays one line other than a tick; false at an expect that is not met.
  // Adds what it cost to spent.
  bool Play(const ScriptLine& line, DrawSurface& frame, std::size_t& spent);

  const Script& script_;
  Program& program_;
  std::size_t next_ = 0;         // the next line to play
  std::uint32_t ticksLeft_ = 0;  // of the tick line before it
  std::size_t nextText_ = 0;     // where the next type line's text starts in Script::texts
  std::size_t nextExpectation_ = 0;
  Difference difference_;
};

// The patterns an expect line states for a free mass of the world.
std::array<std::uint32_t, 4> PatternsOf(const World& world, SlotIndex slot);

}  // namespace elastica::trace
