// What the session knows of its user's own input, whatever program it has:
// where the front end's window stands, whether the button is down on the
// picture, the texts given at the start, the drag's rules chosen, and the
// mass the drag holds. Its one rule is when input at an earlier tick is
// new, and so takes the timeline over.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/world.h"
#include "programs/command.h"
#include "programs/program.h"

namespace elastica {

class UserInput {
 public:
  // A command of the user's, as it comes, even while a replay plays: a
  // window's place is kept, and a choice of the drag's rules noted.
  void Note(const Command& command);
  // A command that reaches the program: the button's state follows it.
  // True where, at an earlier tick, it is new input: not the pointer
  // passing over the picture, nor a button let go that was not pressed on
  // it (one held since a later tick and let go here is).
  bool Takes(const Command& command);
  // The front end's window, as it last said (a Window or a Start); none
  // before it said.
  const std::optional<Command>& window() const { return window_; }

  // A typed text as a recording keeps it: one line, a control character
  // (a line break, a NUL, an escape) a blank, as the box shows it.
  Command Clean(const Command& typed);

  // Texts for wobble's boxes given at the start, typed again in every
  // program of the user's.
  void UsePresets(std::vector<std::pair<int, std::string>> presets) {
    presets_ = std::move(presets);
  }
  const std::vector<std::pair<int, std::string>>& presets() const { return presets_; }

  // The drag's rules the user chose, and whether they have, in this run or
  // before (a setting kept).
  bool natural() const { return natural_; }
  bool dragChosen() const { return dragChosen_; }
  void KnowDragChosen() { dragChosen_ = true; }

  // After a command other than the tick: the mass let go that the drag
  // held before it, if one was (a fling), and the one it holds now.
  std::optional<SlotIndex> Held(const Command& command, const DragState& drag);

 private:
  std::optional<Command> window_;
  bool buttonDown_ = false;  // pressed on the picture and not let go
  std::string typed_;
  std::vector<std::pair<int, std::string>> presets_;
  bool natural_ = false;
  bool dragChosen_ = false;
  std::optional<SlotIndex> held_;
};

}  // namespace elastica
