// Writing what a user does as a trace script, as it happens: the recorder
// watches a program's commands and writes each one, so a recording is the
// commands the program took, and elastica-trace replays it to the bit; expect
// lines make it check itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/world.h"
#include "programs/program.h"
#include "script/recording_output.h"

namespace elastica::trace {

// Ticks between two sets of expect lines.
inline constexpr std::uint64_t kTicksPerExpect = 640;

class ScriptRecorder final : public CommandWatcher {
 public:
  // Writes to the open descriptor fd, which it closes at the end; the first
  // line is a comment naming the program ("wobble (Elastica) 1.0.0").
  ScriptRecorder(int fd, std::string_view program);
  ~ScriptRecorder() override;
  ScriptRecorder(const ScriptRecorder&) = delete;
  ScriptRecorder& operator=(const ScriptRecorder&) = delete;

  // Writes the command as a line, if the program's scripts have one for it.
  // A drag line only when the rules change; a window line only when the position
  // differs from the one written last; a run of ticks as one line, and
  // every kTicksPerExpect ticks the free masses as the program has them.
  // What a tick brings is written whole at the tick, in one write: a file
  // that is cut off, by a kill or a full disk, holds every tick before the
  // one in progress and no part of a line. After a failed write the file
  // is cut back to its last whole tick, and nothing more is written; so
  // too once another program has cut the file shorter than written.
  void Took(const Command& command, const Program& program) override;
  // The end: the free masses as they are now.
  void Finish(const World& world);

  // Empty while every write went through; otherwise why the recording stopped.
  const std::string& error() const { return error_; }

 private:
  void Line(const std::string& line);
  void Ticked(const World& world);
  void Expect(const World& world);
  // Writes what is pending after the file's whole lines, or the run of
  // ticks over itself.
  void Write();
  // Writes text at `at` (where the file ends, for a file that cannot seek);
  // on failure cuts the file back to `end_` and says why.
  bool WriteAt(std::string_view text, std::int64_t at);

  RecordingOutput out_;
  std::string error_;
  std::string pending_;         // whole lines not yet written
  std::int64_t end_ = 0;        // where the file's whole lines end
  std::uint32_t runTicks_ = 0;  // ticks in the last line, while it is a tick line
  std::int64_t runAt_ = 0;      // where that line starts
  std::uint64_t ticks_ = 0;
  float left_ = 0.0f, top_ = 0.0f;  // the window position written last
  bool natural_ = false;            // the drag's rules written last
};

}  // namespace elastica::trace
