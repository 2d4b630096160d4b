/*
 * Reduces the user's commands to a few remembered facts, each method comparing a command with what
 * earlier ones left, so commands must come in order and once each.
 */
#include "session/user_input.h"

#include <algorithm>

#include "programs/command_table.h"

namespace elastica {

void UserInput::Note(const Command& command) {
  if (command.op == Op::Window || command.op == Op::Start) window_ = command;
  if (command.op == Op::Drag) {
    natural_ = command.box != 0;
    dragChosen_ = true;
  }
}

bool UserInput::Takes(const Command& command) {
  // The exchange yields the state before this command, since a release clears the very flag that
  // the return below asks about.
  const bool wasDown = std::exchange(
      buttonDown_, command.op == Op::Press || (buttonDown_ && command.op != Op::Release));
  return !InfoOf(command.op).passing || (command.op == Op::Release && wasDown);
}

Command UserInput::Clean(const Command& typed) {
  typed_.assign(typed.text);
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8 letters
  // would turn to blanks.
  std::replace_if(
      typed_.begin(), typed_.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
  Command clean = typed;
  clean.text = typed_;
  return clean;
}

std::optional<SlotIndex> UserInput::Held(const Command& command, const DragState& drag) {
  // Saved before the overwrite, as the drag may already have ended by a release.
  const std::optional<SlotIndex> was = held_;
  held_ = drag.Dragging ? std::optional(drag.DragIndex) : std::nullopt;
  return command.op == Op::Release ? was : std::nullopt;
}

}  // namespace elastica
