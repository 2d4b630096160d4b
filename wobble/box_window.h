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

  void Load() override;
  // Ctrl+R: the scene as at start-up, the panel's boxes with their first texts.
  void Restart() override;

  const BoxProgram& program() const { return program_; }

 private:
  void TickProgram(DrawSurface& frame) override { program_.Tick(frame); }
  bool StepUndone() const override { return program_.StepUndone(); }
  void GoLive() override;

  // What the user's input, or a replay's, does to the program.
  void Press(float x, float y) override { program_.Press(x, y); }
  void Move(float x, float y) override { program_.Move(x, y); }
  void Release() override { program_.Release(); }
  // The panel shows a replay's texts as they are typed, and opens for them.
  void Type(int box, std::string_view text) override;
  void Set() override { program_.ApplyOptions(); }
  const World& world() const override { return program_.world(); }

  // Command1 on the picture, and Frame1, hidden, with the six boxes and Set
  // after focusBefore in the focus order.
  QPushButton* MakeOptionsButton();
  QGroupBox* MakeOptionsPanel(QWidget* focusBefore);
  // A click on Set, by the user.
  void SetByUser();

  BoxProgram program_;
  QGroupBox* panel_ = nullptr;
  std::array<QLineEdit*, kOptionBoxes> boxes_{};
};

}  // namespace elastica
