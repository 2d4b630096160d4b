// Every command, what it is and what may happen with it, in one table: the
// script's word for it and what follows the word, what it carries, the
// scenes that take it, and how the session treats it. The script reader,
// the recorder, the timeline and the session read it here; adding a
// command is a row, and the program that takes it.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string_view>

#include "programs/command.h"
#include "programs/program.h"

namespace elastica {

// What a command carries, beside its op.
enum class Payload : std::uint8_t {
  None,
  Ticks,  // a script's count of ticks
  Point,  // x, y pixels of the picture
  Twips,  // x, y twips of the window's place
  Text,   // a box and its text
  Rules,  // the drag's rules
};

inline constexpr std::size_t kRestOfLine = std::numeric_limits<std::size_t>::max();

struct CommandInfo {
  Op op;
  std::string_view word;         // in a script
  std::size_t minArgs, maxArgs;  // the words after it
  std::string_view usage;        // the line as a script has it
  Payload payload;
  bool box, chain;  // the scenes that take it
  // The pointer passing over the picture, or a button let go: at an
  // earlier tick, new input only where the session says so (a release
  // whose button was pressed since a later tick).
  bool passing;
  bool takesOverReplay;  // taken by a paused replay, which ends there
  bool changesTexts;     // wobble's option texts, or what Set read them as
};

// op, word, words after it, usage, payload, box, chain, passing, takes over a
// paused replay, changes the texts.
inline constexpr std::array<CommandInfo, 11> kCommandTable{{
    {Op::Tick, "tick", 0, 1, "tick [N]", Payload::Ticks, true, true, false, false, false},
    {Op::Press, "press", 2, 2, "press X Y", Payload::Point, true, true, false, true, false},
    {Op::Move, "move", 2, 2, "move X Y", Payload::Point, true, true, true, false, false},
    {Op::Release, "release", 0, 0, "release", Payload::None, true, true, true, false, false},
    {Op::Window, "window", 2, 2, "window LEFT TOP", Payload::Twips, false, true, false, false,
     false},
    {Op::Start, "start", 2, 2, "start LEFT TOP", Payload::Twips, false, true, false, false, false},
    {Op::Type, "type", 1, kRestOfLine, "type BOX TEXT", Payload::Text, true, false, false, true,
     true},
    {Op::Set, "set", 0, 0, "set", Payload::None, true, false, false, true, true},
    {Op::Restart, "restart", 0, 0, "restart", Payload::None, true, true, false, true, true},
    {Op::Drag, "drag", 1, 1, "drag natural|classic", Payload::Rules, true, true, false, false,
     false},
    {Op::Place, "place", 2, 2, "place LEFT TOP", Payload::Twips, false, true, false, false, false},
}};

constexpr bool EveryOpHasItsRow() {
  for (std::size_t i = 0; i < kCommandTable.size(); ++i) {
    if (std::size_t(kCommandTable[i].op) != i) return false;
  }
  return std::size_t(Op::Place) + 1 == kCommandTable.size();
}
static_assert(EveryOpHasItsRow(), "the table's rows are the ops, in their order");

// The row of an op.
constexpr const CommandInfo& InfoOf(Op op) { return kCommandTable[std::size_t(op)]; }

// Whether the scene's programs take the command.
constexpr bool SceneTakes(Scene scene, Op op) {
  return scene == Scene::Box ? InfoOf(op).box : InfoOf(op).chain;
}

}  // namespace elastica
