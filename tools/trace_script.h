// The trace tool's script: reading and checking it as a whole before any tick.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace elastica::trace {

enum class Scene { Box, Chain };

enum class Op { Tick, Press, Move, Release, Window, Type, Set };

struct Command {
  Op op = Op::Tick;
  std::uint32_t count = 0;  // tick
  float x = 0, y = 0;       // press, move (pixels); window (twips)
  int box = 0;              // type: 0 for Text1 up to 5 for Text6
  std::string text;         // type
};

struct Script {
  std::vector<Command> commands;
  // Empty when the whole script is good; otherwise the first problem, and its line.
  std::string error;
  std::size_t errorLine = 0;
};

// Reads every line; stops at the first bad one.
Script ParseScript(std::string_view text, Scene scene);

}  // namespace elastica::trace
