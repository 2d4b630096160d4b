/*
 * Plays a parsed script against a ScriptDriver. Next runs commands through Play until a tick
 * command leaves ticks to run, then spends one per call; Play forwards to the driver or, at an
 * expect, compares the world's bit patterns. The place in the script is kept between calls, so a
 * caller can stop after each tick.
 */
#include "tools/script_player.h"

#include <bit>

namespace elastica::trace {

std::array<std::uint32_t, 4> PatternsOf(const World& world, SlotIndex slot) {
  const PointMass& m = world.Masses[slot];
  return {std::bit_cast<std::uint32_t>(m.Position.x), std::bit_cast<std::uint32_t>(m.Position.y),
          std::bit_cast<std::uint32_t>(m.Velocity.x), std::bit_cast<std::uint32_t>(m.Velocity.y)};
}

ScriptPlayer::Step ScriptPlayer::Next() {
  while (ticksLeft_ == 0) {
    if (next_ == script_.commands.size()) return Step::Ended;
    const Command& command = script_.commands[next_++];
    if (command.op == Op::Tick) {
      // With tick 3, this call and the next two each run one tick before another command is read.
      ticksLeft_ = command.count;
    } else if (!Play(command)) {
      return Step::Differs;
    }
  }
  --ticksLeft_;
  driver_.RunTick();
  return Step::Ticked;
}

bool ScriptPlayer::Play(const Command& c) {
  switch (c.op) {
    case Op::Tick:
      break;
    case Op::Press:
      driver_.Press(c.x, c.y);
      break;
    case Op::Move:
      driver_.Move(c.x, c.y);
      break;
    case Op::Release:
      driver_.Release();
      break;
    case Op::Window:
      driver_.Window(c.x, c.y);
      break;
    case Op::Start:
      driver_.Start(c.x, c.y);
      break;
    case Op::Type:
      driver_.Type(c.box, script_.TextOf(c));
      break;
    case Op::Set:
      driver_.Set();
      break;
    case Op::Restart:
      driver_.Restart();
      break;
    case Op::Expect: {
      const Expectation& e = script_.expectations[c.count];
      const auto got = PatternsOf(driver_.world(), e.slot);
      // Bits, not float values: 0.0 and -0.0 differ here, while identical NaN patterns match.
      if (got != e.bits) {
        difference_ = {.line = e.line, .slot = e.slot, .got = got, .expected = e.bits};
        return false;
      }
      break;
    }
  }
  return true;
}

}  // namespace elastica::trace
