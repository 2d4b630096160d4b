// Form1 of the box program: the picture, the "Options" button and the
// options panel, wrapped around the toolkit-free BoxProgram.
#pragma once

#include <QGroupBox>
#include <QLabel>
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

  // The session's program, a new one after a replay's start, and its
  // option texts.
  const Program& program() const { return session().program(); }
  const OptionTexts& texts() const;

 private:
  // Command1 on the picture, and Frame1, hidden, with the six boxes and Set
  // after focusBefore in the focus order.
  QPushButton* MakeOptionsButton();
  QGroupBox* MakeOptionsPanel(QWidget* focusBefore);
  void OnLoad() override;
  void OnScaled(qreal scale) override;
  QWidget* LastControl() const override { return set_; }
  // The panel shows the texts the program holds: a replay's as they are
  // typed (the panel opens for them), and the first texts again after a
  // restart. The boxes take typing only while no replay plays.
  void OnTicked(const Session::Changes& changes) override;
  // A restart's first texts at once.
  void OnTaken(const Command& command) override;
  // Whether the box's text was another.
  bool ShowText(int box);
  // What the last Set read the box's text as, at the box's right end, where
  // the text is not all a number; nothing where it is.
  void ShowReadAs(int box);
  QPushButton* options_ = nullptr;
  QGroupBox* panel_ = nullptr;
  QPushButton* set_ = nullptr;
  std::array<QLineEdit*, kOptionBoxes> boxes_{};
  std::array<QLabel*, kOptionBoxes> readAs_{};
};

}  // namespace elastica
