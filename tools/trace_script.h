// The trace tool's script: reading and checking it as a whole before any tick,
// into a compact form (a few bytes a command) so that a long script fits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace elastica::trace {

enum class Scene : std::uint8_t { Box, Chain };

enum class Op : std::uint8_t {
  Tick,
  Press,
  Move,
  Release,
  Window,
  Start,
  Type,
  Set,
  Restart,
  Expect
};

// The largest script the tool takes: hours of recorded input fit many times over.
inline constexpr std::size_t kMaxScriptBytes = std::size_t(64) << 20;

struct Command {
  Op op = Op::Tick;
  std::uint8_t box = 0;     // type: 0 for Text1 up to 5 for Text6
  std::uint32_t count = 0;  // tick: how many; type: where its text starts in Script::texts;
                            // expect: its place in Script::expectations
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
  std::vector<Command> commands;
  // The texts of the type commands, each ended by a newline.
  std::string texts;
  std::vector<Expectation> expectations;
  // Empty when the whole script is good; otherwise the first problem, and its line.
  std::string error;
  std::size_t errorLine = 0;

  // The text a type command puts in its box.
  std::string_view TextOf(const Command& type) const;
};

// Reads a script's text, at most kMaxScriptBytes, from an open file or from
// the file at path. Returns empty when it could, otherwise why not.
std::string ReadScriptText(std::FILE* file, std::string& text);
std::string ReadScriptFile(const std::string& path, std::string& text);

// Reads every line; stops at the first bad one. A byte order mark at the
// start is skipped, and a run of ticks is kept as one command.
Script ParseScript(std::string_view text, Scene scene);

}  // namespace elastica::trace
