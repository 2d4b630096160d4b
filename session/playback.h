// The replay being played: the recording, its player, the tick it ends at,
// and how it went, which lasts past its end for a status line and a log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "programs/program.h"
#include "script/script_player.h"
#include "script/trace_script.h"
#include "view/draw_surface.h"

namespace elastica {

class Playback {
 public:
  // Plays `script`, named `name`, into `program`, which stands at tick
  // `first` as the recording began.
  void Begin(trace::Script script, std::string_view name, Program& program, std::uint64_t first);
  bool on() const { return player_.has_value(); }
  const trace::Script& script() const { return script_; }
  // Its file's name, as the user gave it.
  const std::string& name() const { return name_; }
  // The tick the recording ends at.
  std::uint64_t end() const { return end_; }

  // Over: the replay ended, or parted from its recording; the session's
  // user goes on, and endNotice() says how it went.
  enum class Step : std::uint8_t { Ticked, Waits, Over };
  // The next tick on `frame`: Waits when the lines before it took `budget`
  // units (see ScriptPlayer).
  Step Next(DrawSurface& frame, std::size_t budget);
  // What the recording does before its next tick, but not the tick: Over
  // only where it parts from the recording.
  Step UpToTick(DrawSurface& frame, std::size_t budget = SIZE_MAX);
  // The player goes; what was said of the replay stands.
  void LetGo() { player_.reset(); }

  // The replay's end by the user's word, as the status, the log and the
  // notice say it: stopped before its end, or for another program (which
  // the picture shows instead), or taken over at `tick`.
  void Stopped();
  void GaveWay();
  void TakenOver(std::uint64_t tick);
  // A script refused: "not played: " and why.
  void Refused(std::string_view problem);
  // In the status after "playing": where a script that named no program plays.
  void Explain(std::string_view more) { status_ += more; }

  // "playing", "held: ...", "parted from the recording at line N: mass M
  // was not where the recording has it", "stopped before its end", "not
  // played: ..."; empty before any.
  const std::string& status() const { return status_; }
  // The end as one line for a log, the file named.
  const std::string& report() const { return report_; }
  bool parted() const { return parted_; }
  // What the picture says of the end (empty for nothing).
  const std::string& endNotice() const { return notice_; }

 private:
  trace::ScriptPlayer& Player();
  Step Settle(trace::ScriptPlayer::Step step);
  void Ended(std::string status, std::string report, std::string notice);

  trace::Script script_;
  std::string name_;
  std::optional<trace::ScriptPlayer> player_;
  std::uint64_t end_ = 0;
  std::string status_;
  std::string report_;
  std::string notice_;
  bool parted_ = false;
};

}  // namespace elastica
