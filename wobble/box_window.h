// Form1 of the box program: the picture, the "Options" button and the
// options panel, wrapped around the toolkit-free BoxProgram.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "desktop/scene_window.h"
#include "wobble/box_program.h"

namespace elastica {

class BoxWindow final : public SceneWindow {
 public:
  // The window and its load: defaults and the square, before the first tick.
  BoxWindow();

  void Restart() override;

  const BoxProgram& program() const { return program_; }

 private:
  void TickProgram(DrawSurface& frame) override { program_.Tick(frame); }
  bool StepUndone() const override { return program_.StepUndone(); }

  // Command1 on the picture, and Frame1, hidden, with the six boxes and Set
  // after focusBefore in the focus order.
  QPushButton* MakeOptionsButton();
  QGroupBox* MakeOptionsPanel(QWidget* focusBefore);

  BoxProgram program_;
  std::array<QLineEdit*, kOptionBoxes> boxes_{};
};

}  // namespace elastica
