// Form1 of the box program: the picture, the "Options" button and the
// options panel, wrapped around the toolkit-free BoxProgram.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "desktop/scene_window.h"
#include "programs/command.h"
#include "wobble/box_program.h"

namespace elastica {

class BoxWindow final : public SceneWindow {
 public:
  // The window and its load: defaults and the square, before the first tick.
  BoxWindow();

  const BoxProgram& program() const { return program_; }

 private:
  // Command1 on the picture, and Frame1, hidden, with the six boxes and Set
  // after focusBefore in the focus order.
  QPushButton* MakeOptionsButton();
  QGroupBox* MakeOptionsPanel(QWidget* focusBefore);
  void OnLoad() override;
  // The panel shows what the program took: a replay's texts as they are
  // typed, and the first texts again after a restart.
  void ShowTook(const Command& command);
  void ShowText(int box);

  // The SceneWindow part keeps a reference to it, and uses it from the load on.
  BoxProgram program_;
  QGroupBox* panel_ = nullptr;
  std::array<QLineEdit*, kOptionBoxes> boxes_{};
};

}  // namespace elastica
