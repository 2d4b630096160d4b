// Form1 of the chain program: the picture, and the push that the window's
// own movement across the screen gives the chain.
#pragma once

#include <QWidget>

#include "chain/chain_program.h"
#include "desktop/picture_box.h"
#include "desktop/tick_timer.h"

namespace elastica {

class ChainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ChainWindow(QWidget* parent = nullptr);

  // The load: shows the window, remembers where it stands, builds the chain.
  void Load();
  // The timer's tick: reads the window's position, one world step, drawn.
  void Tick();
  void StartTicking();
  // Ctrl+R: the chain at rest, the window's position where it stands now.
  void Restart();

  const ChainProgram& program() const { return program_; }
  PictureBox* picture() const { return picture_; }

 private:
  // The outer frame's top-left corner on the screen, in twips.
  float LeftTwips() const;
  float TopTwips() const;

  ChainProgram program_;
  PictureBox* picture_;
  TickTimer* timer_;
};

}  // namespace elastica
