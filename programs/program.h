// The one surface through which a program takes its input: every command,
// the tick included, arrives at Take. A window, the trace tool, a replay and
// a page all speak to a program here, and a recorder watches here, so none
// of them can disagree about what a command does.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/physics.h"
#include "core/world.h"
#include "programs/command.h"
#include "programs/moments.h"
#include "view/draw_surface.h"
#include "view/pointer_drag.h"
#include "view/scene_drawing.h"

namespace elastica {

enum class Scene : std::uint8_t { Box, Chain };

class Program;

// What a program with option texts (wobble's panel) has of them: a box's
// text as the program holds it, and what the last Set read it as where the
// text is not all a number ("0,5" is read as 0); none where it is, or since
// it was typed. Boxes count from 0.
class OptionTexts {
 public:
  virtual int boxes() const = 0;
  virtual const std::string& OptionText(int box) const = 0;
  virtual std::optional<float> ReadAs(int box) const = 0;

 protected:
  ~OptionTexts() = default;
};

// Where a program built in a window has it (the chain's anchor follows its
// window), in twips.
struct WindowPlace {
  float left, top;
  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// Sees each command after the program has taken it.
class CommandWatcher {
 public:
  virtual ~CommandWatcher() = default;
  virtual void Took(const Command& command, const Program& program) = 0;
};

class Program {
 public:
  virtual ~Program() = default;

  // Takes one command; a tick draws its frame on `frame`, and no other
  // command draws. Then the watcher, if any, sees it, with the moments it
  // found.
  void Take(const Command& command, DrawSurface& frame) {
    Handle(command, frame);
    moments_.Took(command, world(), drag(), lastStep());
    if (watcher_ != nullptr) watcher_->Took(command, *this);
  }
  // Null for none; it must outlive its watching.
  void Watch(CommandWatcher* watcher) { watcher_ = watcher; }

  virtual Scene scene() const = 0;
  virtual const World& world() const = 0;
  // How its frame draws the world, and the fixed mass its masses hang
  // from, if any: what is drawn over the scene follows both.
  virtual const SceneForm& sceneForm() const = 0;
  virtual std::optional<SlotIndex> anchor() const = 0;
  // The form of the step its ticks take, which its energies are reckoned by.
  virtual const StepForm& stepForm() const = 0;
  // What the most recent tick's step did: whether it was undone because it
  // left the finite range, and the wall responses that acted in it.
  virtual const StepOutcome& lastStep() const = 0;
  bool StepUndone() const { return lastStep().undone; }
  // The moments the latest command found, ticks counted from the program's start.
  std::span<const Moment> moments() const { return moments_.found(); }
  // Whether its masses are at rest (MomentFinder::atRest).
  bool AtRest() const { return moments_.atRest(); }
  // The pointer's drag, as the commands left it.
  virtual const DragState& drag() const = 0;
  // What the picture says while the last step stands undone; and the
  // options past the ranges in which the scene holds together, each named
  // as the user typed it ("Gravity 1e10 is over 0.55"), empty for none.
  virtual std::string_view UndoneNotice() const = 0;
  virtual std::string_view OptionsOutside() const { return {}; }
  // What only some programs have, each a face of its own; none where this
  // one has not.
  virtual const OptionTexts* optionTexts() const { return nullptr; }
  virtual std::optional<WindowPlace> windowPlace() const { return std::nullopt; }

  // The program's whole state, everything that decides a later bit, as a
  // program of its own, unwatched: what a timeline keeps.
  virtual std::unique_ptr<Program> Clone() const = 0;
  // Takes the whole state of `kept`, a clone of a program of this kind;
  // the watcher stays.
  virtual void Restore(const Program& kept) = 0;
  // The world as it stands, as a tick draws it after its step: the
  // picture of a program that has taken no tick yet.
  virtual void Draw(DrawSurface& frame) const = 0;

 protected:
  Program() = default;
  // A watcher watches one program: a copy starts unwatched.
  Program(const Program& other) : moments_(other.moments_) {}
  Program& operator=(const Program&) = default;
  // Restore's way: takes kept's whole state into self (this program, as
  // its own kind), keeping this one's watcher.
  template <typename Kind>
  void RestoreFrom(Kind& self, const Program& kept) {
    CommandWatcher* const watcher = watcher_;
    self = dynamic_cast<const Kind&>(kept);
    watcher_ = watcher;
  }
  virtual void Handle(const Command& command, DrawSurface& frame) = 0;

 private:
  CommandWatcher* watcher_ = nullptr;
  MomentFinder moments_;
};

}  // namespace elastica
