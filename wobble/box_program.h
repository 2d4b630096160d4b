// The box program's logic, without a window: the window, the tests and the
// trace tool all drive this same object, so a tick reads the same in all three.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/world.h"
#include "view/draw_surface.h"
#include "view/pointer_drag.h"

namespace elastica {

// The options panel's six boxes, Text1 to Text6, in this order.
inline constexpr int kOptionBoxes = 6;
inline constexpr std::array<std::string_view, kOptionBoxes> kOptionLabels{
    "Weight:", "Friction:", "Bounce:", "Damping:", "Spring K:", "Gravity:"};
// "Spring K:" starts at 0.3 although the springs start at 0.2: the panel
// takes effect only on "Set".
inline constexpr std::array<std::string_view, kOptionBoxes> kOptionInitialTexts{
    "1", "0.7", "0.8", "0.2", "0.3", "0.1"};

class BoxProgram {
 public:
  BoxProgram();

  // The window's load: default parameters, then the square.
  void Load();

  // Starts again exactly as a fresh program after Load: default parameters,
  // the initial option texts, the square at its start at rest, no drag.
  void Restart();

  // Clear, step, draw the springs and the walls on the surface, then the
  // drag override.
  void Tick(DrawSurface& surface);

  void Press(float x, float y);
  void Move(float x, float y);
  void Release();

  // box is 0 for Text1 up to 5 for Text6.
  void SetOptionText(int box, std::string_view text);
  const std::string& OptionText(int box) const;

  // A click on "Set": the six texts into the parameters, then a rebuild that
  // keeps the velocities, unless the last step was undone, in which case the
  // square starts again at rest.
  void ApplyOptions();

  // Whether the most recent tick's step was undone because it left the finite range.
  bool StepUndone() const { return stepUndone_; }

  const World& world() const { return world_; }
  const DragState& drag() const { return drag_; }

 private:
  World world_{};
  DragState drag_{};
  std::array<std::string, kOptionBoxes> texts_;
  bool stepUndone_ = false;
};

}  // namespace elastica
