// What a user does to a program, and the tick: one value for every input,
// whether it comes from a window, a page, a script or a recording.
#pragma once

#include <cstdint>
#include <string_view>

namespace elastica {

enum class Op : std::uint8_t {
  Tick,     // one world step, drawn
  Press,    // a button pressed on the picture at (x, y) pixels
  Move,     // the pointer moved to (x, y) pixels
  Release,  // the button released
  Window,   // chain: the window now stands at (x, y) twips
  Start,    // chain: the chain built with its window at (x, y) twips
  Type,     // wobble: options box `box` now holds `text`
  Set,      // wobble: a click on "Set"
  Restart,  // start again as at start-up (Ctrl+R)
  Drag,     // the drag's rules from now on: `box` 0 classic, 1 natural
  Place,    // chain: the window stands at (x, y) twips, and the chain takes no push for it
};

struct Command {
  Op op = Op::Tick;
  std::uint8_t box = 0;   // Type: 0 for Text1 up to 5 for Text6; Drag: the rules
  float x = 0, y = 0;     // Press, Move: pixels of the picture; Window, Start, Place: twips
  std::string_view text;  // Type: valid while the command is being taken
};

namespace command_detail {
constexpr Command Make(Op op, float x = 0, float y = 0) {
  Command c;
  c.op = op;
  c.x = x;
  c.y = y;
  return c;
}
}  // namespace command_detail

inline constexpr Command TickCommand() { return command_detail::Make(Op::Tick); }
inline constexpr Command PressCommand(float x, float y) {
  return command_detail::Make(Op::Press, x, y);
}
inline constexpr Command MoveCommand(float x, float y) {
  return command_detail::Make(Op::Move, x, y);
}
inline constexpr Command ReleaseCommand() { return command_detail::Make(Op::Release); }
inline constexpr Command WindowCommand(float left, float top) {
  return command_detail::Make(Op::Window, left, top);
}
inline constexpr Command StartCommand(float left, float top) {
  return command_detail::Make(Op::Start, left, top);
}
inline constexpr Command PlaceCommand(float left, float top) {
  return command_detail::Make(Op::Place, left, top);
}
inline constexpr Command TypeCommand(int box, std::string_view text) {
  Command c = command_detail::Make(Op::Type);
  c.box = std::uint8_t(box);
  c.text = text;
  return c;
}
inline constexpr Command SetCommand() { return command_detail::Make(Op::Set); }
inline constexpr Command RestartCommand() { return command_detail::Make(Op::Restart); }
inline constexpr Command DragCommand(bool natural) {
  Command c = command_detail::Make(Op::Drag);
  c.box = natural ? 1 : 0;
  return c;
}

}  // namespace elastica
