#include "script/script_player.h"

#include <string_view>

#include "programs/command_table.h"
#include "programs/float_text.h"

namespace elastica::trace {

std::array<std::uint32_t, 4> PatternsOf(const World& world, SlotIndex slot) {
  const PointMass& m = world.Masses[slot];
  return {BitsOf(m.Position.x), BitsOf(m.Position.y), BitsOf(m.Velocity.x), BitsOf(m.Velocity.y)};
}

ScriptPlayer::Step ScriptPlayer::Next(DrawSurface& frame, std::size_t budget) {
  const Step before = UpToTick(frame, budget);
  if (before != Step::Ticked) return before;
  --ticksLeft_;
  program_.Take(TickCommand(), frame);
  return Step::Ticked;
}

ScriptPlayer::Step ScriptPlayer::UpToTick(DrawSurface& frame, std::size_t budget) {
  std::size_t spent = 0;
  while (ticksLeft_ == 0) {
    if (next_ == script_.lines.size()) return Step::Ended;
    if (spent >= budget) return Step::Paused;
    const ScriptLine& line = script_.lines[next_++];
    if (line.op == Op::Tick && !line.expect) {
      ticksLeft_ = line.ticks;
    } else if (!Play(line, frame, spent)) {
      return Step::Differs;
    }
  }
  return Step::Ticked;
}

bool ScriptPlayer::Play(const ScriptLine& line, DrawSurface& frame, std::size_t& spent) {
  ++spent;
  if (line.expect) {
    const Expectation& e = script_.expectations[nextExpectation_++];
    const auto got = PatternsOf(program_.world(), e.slot);
    if (got == e.bits) return true;
    difference_ = {.line = e.line, .slot = e.slot, .got = got, .expected = e.bits};
    return false;
  }
  Command command;
  command.op = line.op;
  command.box = line.box;
  command.x = line.x;
  command.y = line.y;
  if (InfoOf(line.op).payload == Payload::Text) {
    const std::string_view texts = script_.texts;
    const std::size_t end = texts.find('\n', nextText_);
    command.text = texts.substr(nextText_, end - nextText_);
    nextText_ = end + 1;
    spent += command.text.size() / kTextBytesPerUnit;
  }
  program_.Take(command, frame);
  return true;
}

}  // namespace elastica::trace
