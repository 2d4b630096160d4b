// Writing what a user does as a trace script, as it happens: the recorder
// watches a program's commands and writes each one, so a recording is the
// commands the program took, and elastica-trace replays it to the bit; expect
// lines make it check itself.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/world.h"
#include "programs/program.h"

namespace elastica::trace {

// Ticks between two sets of expect lines.
inline constexpr std::uint64_t kTicksPerExpect = 640;

class ScriptRecorder final : public CommandWatcher {
 public:
  // Writes to file, which it closes at the end; the first line is a comment
  // naming the program ("wobble (Elastica) 1.0.0").
  ScriptRecorder(std::FILE* file, std::string_view program);
  ~ScriptRecorder() override;
  ScriptRecorder(const ScriptRecorder&) = delete;
  ScriptRecorder& operator=(const ScriptRecorder&) = delete;

  // Writes the command as a line. A window line only when the position
  // differs from the one written last; a run of ticks as one line, and
  // every kTicksPerExpect ticks the free masses as the program has them.
  // The file is flushed at every tick.
  void Took(const Command& command, const Program& program) override;
  // The end: the free masses as they are now.
  void Finish(const World& world);

  // Empty while every write went through; otherwise why the recording stopped.
  const std::string& error() const { return error_; }

 private:
  void Line(const std::string& line);
  void Ticked(const World& world);
  void Expect(const World& world);
  void Flush();

  std::FILE* file_;
  bool seekable_;
  std::string error_;
  std::uint32_t runTicks_ = 0;  // ticks in the last line, while it is a tick line
  long runAt_ = 0;              // where that line starts
  std::uint64_t ticks_ = 0;
  float left_ = 0.0f, top_ = 0.0f;  // the window position written last
};

}  // namespace elastica::trace
