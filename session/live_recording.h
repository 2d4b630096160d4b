// The recording being made of what the user does: its recorder, the places
// it can be cut back to, and why it stopped, which lasts past its end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/world.h"
#include "programs/program.h"
#include "script/script_recorder.h"
#include "session/timeline.h"

namespace elastica {

class LiveRecording {
 public:
  bool on() const { return recorder_ != nullptr; }
  // Records from here on into `recorder`, the program standing at `tick`
  // before any command of it.
  void Start(std::unique_ptr<trace::ScriptRecorder> recorder, std::uint64_t tick);
  // A place to cut back to: the recording as it stands right after tick
  // `tick`'s step, where the timeline keeps a keyframe of its own.
  void KeepPlace(std::uint64_t tick);

  // The calls below return true when the recording stopped with them (a
  // write failed, a pipe cannot be cut back): error() says why.

  // A command the program took anew.
  bool Took(const Command& command, const Program& program);
  // Back to the tick the program stands at in `timeline`, before the user
  // does something new there: the lines after the latest mark before it
  // go, and the timeline's commands from that mark on are recorded again
  // (`program` is of the kind the timeline plays).
  bool CutBack(const Timeline& timeline, const Program& program);
  // The same, but recorded again up to the timeline's last tick: its
  // later ticks were brought back, and the recording holds them again.
  bool CutBackThroughEnd(const Timeline& timeline, const Program& program);
  // The end: the world as it is now, and the recorder closed, so that its
  // file holds every line.
  bool Finish(const World& world);

  // Whether a recording being made stopped.
  bool stopped() const { return on() && !error_.empty(); }
  // Empty while the recording, if one was made, has been written whole;
  // otherwise why it stopped.
  const std::string& error() const { return error_; }
  // Whether its file holds what was recorded up to the error: false once
  // another program changed it.
  bool kept() const { return kept_; }

 private:
  // The recorder's error taken; true when it is new.
  bool Noted();
  // Back to the tick the program stands at, recorded again to `to`.
  bool Rewrite(const Timeline& timeline, const Program& program, std::uint64_t to);

  struct Place {
    std::uint64_t tick;
    trace::ScriptRecorder::Place place;
  };
  std::unique_ptr<trace::ScriptRecorder> recorder_;
  std::vector<Place> places_;
  std::string error_;
  bool kept_ = true;
};

}  // namespace elastica
