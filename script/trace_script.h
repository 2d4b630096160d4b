// The trace script: the commands of the programs as lines of text, read and
// checked as a whole before any tick into a compact form (a few bytes a
// command), so that a long recording fits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/command.h"
#include "programs/program.h"

namespace elastica::trace {

// The largest script the tool takes: hours of recorded input fit many times over.
inline constexpr std::size_t kMaxScriptBytes = std::size_t(64) << 20;

// One line of a script: a command for the program, a run of ticks, or an
// expect line.
struct ScriptLine {
  Op op = Op::Tick;
  bool expect = false;      // an expect line: the next of Script::expectations
  std::uint8_t box = 0;     // type: 0 for Text1 up to 5 for Text6; its text is the
                            // next of Script::texts. drag: 1 natural, 0 classic
  std::uint32_t ticks = 0;  // tick: how many in a row
  float x = 0, y = 0;       // press, move (pixels); window, start (twips)
};

// A free mass as an expect line states it: the bit patterns of its
// Position x and y and its Velocity x and y.
struct Expectation {
  std::size_t line;
  std::uint8_t slot;
  std::array<std::uint32_t, 4> bits;
};

struct Script {
  std::vector<ScriptLine> lines;
  // The texts of the type lines in their order, each ended by a newline.
  std::string texts;
  // The expect lines in their order.
  std::vector<Expectation> expectations;
};

// What reading a script gives: the script, or the first problem and its
// line (0 when it is the file as a whole that cannot be read).
struct ScriptResult {
  Script script;
  std::string error;
  std::size_t errorLine = 0;
  // A good script may still come with something to tell: a recording whose
  // last line was cut off, which is left out.
  std::string warning;
  std::size_t warningLine = 0;

  bool ok() const { return error.empty(); }
  // "FILE:LINE: what is wrong", or "FILE: what is wrong".
  std::string Describe(std::string_view file) const;
  // "FILE:LINE: warning: what".
  std::string DescribeWarning(std::string_view file) const;
};

// How many ticks the script plays.
std::uint64_t TickCount(const Script& script);

// The program that a recording's first line names; none for a script that
// is not a recording.
std::optional<Scene> RecordingScene(std::string_view text);

// Reads every line of a script for the scene, and stops at the first bad
// one. A byte order mark at the start is skipped, and a run of ticks is kept
// as one line. A recording (its first line names the program that made it)
// of the other program is refused; one whose last line has no end was cut
// off as it was written, and that line is left out with a warning.
ScriptResult ParseScript(std::string_view text, Scene scene);
// The same from an open file (at most kMaxScriptBytes), or from the file at path.
ScriptResult ReadScript(std::FILE* file, Scene scene);
ScriptResult ReadScriptFile(const std::string& path, Scene scene);

}  // namespace elastica::trace
