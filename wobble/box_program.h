// The box program's logic, without a window: the window, the tests and the
// trace tool all drive this same object through its commands, so a tick
// reads the same in all three.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/guarded_step.h"
#include "core/world.h"
#include "programs/program.h"
#include "view/draw_surface.h"
#include "view/pointer_drag.h"
#include "view/scene_drawing.h"

namespace elastica {

// The options panel's six boxes, Text1 to Text6, in this order.
inline constexpr int kOptionBoxes = 6;
inline constexpr std::array<std::string_view, kOptionBoxes> kOptionLabels{
    "Weight:", "Friction:", "Bounce:", "Damping:", "Spring K:", "Gravity:"};
// "Spring K:" starts at 0.3 although the springs start at 0.2: the panel
// takes effect only on "Set".
inline constexpr std::array<std::string_view, kOptionBoxes> kOptionInitialTexts{
    "1", "0.7", "0.8", "0.2", "0.3", "0.1"};

// What the picture says while the last step stood undone.
inline constexpr std::string_view kBoxUndoneNotice =
    "The motion ran out of range. Change the options and click Set.";
// The same, where the weight is 0: no mass of 0 can take a force.
inline constexpr std::string_view kBoxWeightlessNotice =
    "The motion ran out of range. Weight 0 cannot move: change it and click Set.";

// A new one is as the window's load leaves it: default parameters, the
// square at its start at rest, the panel's first texts, no drag.
class BoxProgram final : public Program, private OptionTexts {
 public:
  BoxProgram();

  Scene scene() const override { return Scene::Box; }
  const World& world() const override { return world_; }
  const SceneForm& sceneForm() const override { return kBoxScene; }
  std::optional<SlotIndex> anchor() const override { return std::nullopt; }
  const StepForm& stepForm() const override { return kBoxStep; }
  const StepOutcome& lastStep() const override { return lastStep_; }

  // box is 0 for Text1 up to 5 for Text6.
  int boxes() const override { return kOptionBoxes; }
  const std::string& OptionText(int box) const override { return *texts_.at(std::size_t(box)); }
  std::optional<float> ReadAs(int box) const override { return readAs_.at(std::size_t(box)); }
  const OptionTexts* optionTexts() const override { return this; }
  const DragState& drag() const override { return drag_; }
  std::string_view UndoneNotice() const override { return undoneNotice_; }
  std::string_view OptionsOutside() const override { return outside_; }
  std::unique_ptr<Program> Clone() const override { return std::make_unique<BoxProgram>(*this); }
  void Restore(const Program& kept) override { RestoreFrom(*this, kept); }
  void Draw(DrawSurface& frame) const override;

 private:
  // Tick: clear, step, draw the springs and the walls, then the drag
  // override. Press, Move, Release: the drag. Type: a box's text. Set: the
  // six texts into the parameters, then a rebuild that keeps the
  // velocities, unless the last step was undone, in which case the square
  // starts again at rest. Restart: a new program. Window and Start are the
  // chain's, and change nothing here.
  void Handle(const Command& command, DrawSurface& frame) override;
  // Everything as a new program has it.
  void Reset();
  void Tick(DrawSurface& frame);
  void ApplyOptions();
  // The words of the parameters as they now stand.
  void WordOptions(const std::array<std::string_view, kOptionBoxes>& texts);
  void Type(int box, std::string_view text);

  World world_{};
  DragState drag_{};
  // Shared by the program's copies (a timeline's keyframes) until one of
  // them types: a long text costs its bytes once, not once a copy.
  std::array<std::shared_ptr<const std::string>, kOptionBoxes> texts_;
  // Each text's number, read once as it is typed: Set takes them as they
  // stand, however long the texts and however many Sets.
  std::array<float, kOptionBoxes> numbers_{};
  std::array<bool, kOptionBoxes> whole_{};  // each text all a number
  std::array<std::optional<float>, kOptionBoxes> readAs_{};
  // Worded as the parameters are set, with the texts they were set from.
  std::string outside_;
  std::string undoneNotice_;
  StepOutcome lastStep_;
};

}  // namespace elastica
