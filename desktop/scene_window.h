// Form1 of either program: the caption, the picture, Timer1 and Ctrl+R
// around a program it knows only by its commands; and what a window does
// with a recording, written or played. It turns the user's events into
// commands and the timer into ticks; it never reaches into the program.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "desktop/picture_box.h"
#include "desktop/tick_timer.h"
#include "programs/program.h"
#include "script/script_player.h"
#include "script/script_recorder.h"
#include "script/trace_script.h"
#include "view/null_surface.h"

namespace elastica {

class SceneWindow : public QWidget, private CommandWatcher {
  Q_OBJECT

 public:
  // Before Load: writes what the program takes from the load on.
  void Record(std::unique_ptr<trace::ScriptRecorder> recorder);
  // Before Load: plays the recording from the first tick on, instead of the
  // user's input; the window goes on live at its end. Where it parts from
  // the world, the picture says so, and so does stderr, naming the file.
  void Replay(trace::Script recording, std::string file = "recording");

  // The window's load: from here on the program's commands are recorded and
  // seen, and the window shows; ticks step the program once it is ready.
  void Load();
  // The timer's tick: a frame opens; the replay's commands up to its next
  // tick and that tick, if one is playing, or else one tick; then what
  // changed goes to the screen.
  void Tick();
  // Starts Timer1.
  void StartTicking();

  PictureBox* picture() const { return picture_; }
  // Empty while the recording, if one is made, has been written whole;
  // otherwise why it stopped. It lasts past the close.
  const std::string& RecordingError() const { return recordingError_; }
  bool Replaying() const { return player_.has_value(); }

 signals:
  // The program took a command, the user's or a replay's.
  void took(const elastica::Command& command);
  // The replay has ended, or parted from the recording: the user's turn.
  void replayEnded();

 protected:
  // The client area's size in twips, and the notice for a step undone. The
  // program is the subclass's own and outlives the window's use of it; the
  // window only keeps it, and uses it from the load on.
  SceneWindow(Program& program, int clientWidth, int clientHeight, QString undoneNotice);

  // What the load does besides: shows the window and is ready at once.
  virtual void OnLoad();
  // The user's input, as a command for the program: ignored while a replay
  // plays, whose input stands in for the user's.
  void TakeFromUser(const Command& command);
  // The load is over: ticks step the program from now on.
  void Ready() { ready_ = true; }

  void closeEvent(QCloseEvent* event) override;

 private:
  void Took(const Command& command, const Program& program) override;
  QString Notice() const;
  // The user's turn: the player goes, and so does any drag the recording
  // left held, since no one now presses.
  void EndReplay();

  Program& program_;
  PictureBox* picture_;
  TickTimer* timer_;
  QString undoneNotice_;
  bool ready_ = false;
  // What the user's commands draw on: nothing, since only a tick draws.
  NullSurface noFrame_;
  std::unique_ptr<trace::ScriptRecorder> recorder_;
  std::string recordingError_;
  trace::Script recording_;
  std::string recordingFile_;
  std::optional<trace::ScriptPlayer> player_;
  QString replayNotice_;
  int replayNoticeTicks_ = 0;
};

}  // namespace elastica
