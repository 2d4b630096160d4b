// Form1 of either program: the caption, the picture, Timer1 and Ctrl+R,
// around the program object that the window subclass holds; and what a
// window does with a recording, written or played.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "desktop/picture_box.h"
#include "desktop/tick_timer.h"
#include "tools/script_player.h"
#include "tools/script_recorder.h"
#include "view/draw_surface.h"

namespace elastica {

// The subclass is the script driver of its program: a replay's commands, and
// the user's own input, reach the program through it.
class SceneWindow : public QWidget, protected trace::ScriptDriver {
 public:
  // Before Load: writes what the user does from the load on.
  void Record(std::unique_ptr<trace::ScriptRecorder> recorder);
  // Before Load: plays the recording from the first tick on, instead of the
  // user's input; the window goes on live at its end.
  void Replay(trace::Script recording);

  // Shows the window, before the first tick.
  virtual void Load() { show(); }
  // The timer's tick: the replay's commands up to its next tick, if one is
  // playing; then a frame opens, the program ticks on it, and what changed
  // goes to the screen.
  void Tick();
  // Starts Timer1.
  void StartTicking();

  PictureBox* picture() const { return picture_; }
  bool Replaying() const { return player_.has_value(); }

 protected:
  // The client area's size in twips, and the notice for a step undone.
  SceneWindow(int clientWidth, int clientHeight, QString undoneNotice);

  // One frame: the program's tick on the picture (the replay's ticks too).
  void RunTick() final;
  // The program's own tick, on the frame's surface.
  virtual void TickProgram(DrawSurface& frame) = 0;
  virtual bool StepUndone() const = 0;
  // Ctrl+R, pressed by the user: recorded, then Restart.
  virtual void RestartByUser();
  // The replay has ended, or parted from the recording: the user's turn.
  virtual void GoLive() {}

  void closeEvent(QCloseEvent* event) override;

  PictureBox* picture_;
  // Writes the user's input, while recording; null otherwise.
  std::unique_ptr<trace::ScriptRecorder> recorder_;

 private:
  QString Notice() const;
  void EndReplay();

  TickTimer* timer_;
  QString undoneNotice_;
  trace::Script recording_;
  std::optional<trace::ScriptPlayer> player_;
  QString replayNotice_;
  int replayNoticeTicks_ = 0;
};

}  // namespace elastica
