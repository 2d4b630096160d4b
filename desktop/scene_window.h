// Form1 of either program: the caption, the picture, Timer1 and Ctrl+R,
// around the program object that the window subclass holds.
#pragma once

#include <QString>
#include <QWidget>

#include "desktop/picture_box.h"
#include "desktop/tick_timer.h"
#include "view/draw_surface.h"

namespace elastica {

class SceneWindow : public QWidget {
 public:
  // The timer's tick: a frame opens, the program ticks on it, and what
  // changed goes to the screen, with the notice while the motion is out of
  // range.
  void Tick();
  // Starts Timer1.
  void StartTicking();
  // Ctrl+R: the scene again as at start-up.
  virtual void Restart() = 0;

  PictureBox* picture() const { return picture_; }

 protected:
  // The client area's size in twips, and the notice for a step undone.
  SceneWindow(int clientWidth, int clientHeight, QString undoneNotice);

  // The program's own tick, on the frame's surface.
  virtual void TickProgram(DrawSurface& frame) = 0;
  virtual bool StepUndone() const = 0;

  // Hands the picture's pointer events to the program's Press, Move and
  // Release, with the position as floats.
  template <typename Program>
  void ForwardPointer(Program& program) {
    connect(picture_, &PictureBox::pressed, this,
            [&program](QPointF p) { program.Press(float(p.x()), float(p.y())); });
    connect(picture_, &PictureBox::moved, this,
            [&program](QPointF p) { program.Move(float(p.x()), float(p.y())); });
    connect(picture_, &PictureBox::released, this, [&program](QPointF) { program.Release(); });
  }

  PictureBox* picture_;

 private:
  TickTimer* timer_;
  QString undoneNotice_;
};

}  // namespace elastica
