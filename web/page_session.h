// One program on a web page, without the page: the page turns its events
// into commands and its timer into ticks here, and paints the shapes of each
// frame. A replay and a recording work as in the desktop windows, at the
// program's one command surface.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/program.h"
#include "programs/tick_pacer.h"
#include "script/script_player.h"
#include "script/script_recorder.h"
#include "script/trace_script.h"
#include "view/frame_shapes.h"
#include "view/null_surface.h"

namespace elastica::web {

// The name a recording's first line gives: "wobble (Elastica) 1.0.0".
std::string ProgramName(Scene scene);

class PageSession final : public CommandWatcher {
 public:
  explicit PageSession(Scene scene);
  ~PageSession() override;
  PageSession(const PageSession&) = delete;
  PageSession& operator=(const PageSession&) = delete;

  const Program& program() const { return *program_; }

  // What the user does; nothing reaches the program while a replay plays.
  void TakeFromUser(const Command& command);

  // One tick of the page's timer: the replay's next, or the user's own.
  // Returns whether the frame's shapes or the notice differ from the last.
  bool Tick();
  const std::vector<Shape>& shapes() const { return frame_.shapes(); }
  // What the picture says now: an undone step, a replay that parted, a
  // recording that stopped; empty for nothing.
  const std::string& notice() const { return notice_; }

  // The pace of the ticks, on the page's clock.
  TickPacer& pacer() { return pacer_; }

  // Plays a recording's text (or any script's) into a new program of this
  // scene, one line per tick, checking its expect lines. Returns what is
  // wrong with the text ("NAME:LINE: what"), for the page to show, and then
  // nothing changes.
  std::string Replay(std::string_view text, std::string_view name);
  bool Replaying() const { return player_.has_value(); }
  // A replay the user ends before its end.
  void EndReplay();
  // How the last replay went: begins with "held" when every expect line
  // held, "parted" at the first that did not; empty before any.
  const std::string& replayStatus() const { return replayStatus_; }

  // Starts the scene again from its start, recording everything from here;
  // returns why it cannot, for the page to show.
  std::string StartRecording();
  bool Recording() const { return recorder_ != nullptr; }
  // Ends the recording with the world as it is now, and gives its text.
  std::string StopRecording();

  void Took(const Command& command, const Program& program) override;

 private:
  // A new program of the scene, watched by this; the chain with its window
  // where the page last said.
  void NewProgram();
  std::string_view CurrentNotice() const;
  // The replay's end, at its last tick or the user's word: the program goes
  // on live, any drag it left let go.
  void LetReplayGo();

  Scene scene_;
  std::unique_ptr<Program> program_;
  ShapeList frame_;
  std::vector<Shape> lastShapes_;
  NullSurface noFrame_;
  std::string notice_;
  TickPacer pacer_;
  float windowLeft_ = 0.0f, windowTop_ = 0.0f;  // twips, as the page last said

  trace::Script recording_;
  std::optional<trace::ScriptPlayer> player_;
  std::string replayStatus_;
  std::string partedNotice_;
  int partedNoticeTicks_ = 0;

  std::unique_ptr<trace::ScriptRecorder> recorder_;
  std::string recordingPath_;    // what the recorder writes, read back at its end
  std::string recordingNotice_;  // why the recording stopped, once it has
};

}  // namespace elastica::web
