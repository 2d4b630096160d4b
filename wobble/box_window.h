// Form1 of the box program: the picture, the "Options" button and the
// options panel, wrapped around the toolkit-free BoxProgram.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <array>

#include "desktop/picture_box.h"
#include "desktop/tick_timer.h"
#include "wobble/box_program.h"

namespace elastica {

class BoxWindow : public QWidget {
  Q_OBJECT

 public:
  explicit BoxWindow(QWidget* parent = nullptr);

  // The timer's tick: one world step, drawn.
  void Tick();
  // Starts Timer1.
  void StartTicking();
  // Ctrl+R: the scene as at start-up, the panel's boxes with their first texts.
  void Restart();

  const BoxProgram& program() const { return program_; }
  PictureBox* picture() const { return picture_; }

 private:
  BoxProgram program_;
  PictureBox* picture_;
  std::array<QLineEdit*, kOptionBoxes> boxes_{};
  TickTimer* timer_;
};

}  // namespace elastica
