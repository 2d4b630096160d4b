// Writing what a user does in a window as a trace script, as it happens: a
// recording that elastica-trace replays to the bit, and that checks itself
// with expect lines.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/world.h"
#include "wobble/box_program.h"

namespace elastica::trace {

// Ticks between two sets of expect lines.
inline constexpr std::uint64_t kTicksPerExpect = 640;

class ScriptRecorder {
 public:
  // Writes to file, which it closes at the end; the first line is a comment
  // naming the program ("wobble (Elastica) 1.0.0").
  ScriptRecorder(std::FILE* file, std::string_view program);
  ~ScriptRecorder();
  ScriptRecorder(const ScriptRecorder&) = delete;
  ScriptRecorder& operator=(const ScriptRecorder&) = delete;

  // The chain: where its window stood when the chain was built.
  void Start(float left, float top);
  void Press(float x, float y);
  void Move(float x, float y);
  void Release();
  // The chain: the position that a tick is about to read; written only when
  // it differs from the one written last.
  void Window(float left, float top);
  // The box: a click on Set, with the boxes' texts at that moment; a type
  // line for each box whose text differs from the one last written.
  void Set(const std::array<std::string, kOptionBoxes>& texts);
  void Restart();
  // A tick ran and left the world so; every kTicksPerExpect ticks the free
  // masses are stated. The file is flushed at every tick.
  void Ticked(const World& world);
  // The end: the free masses as they are now.
  void Finish(const World& world);

  // Empty while every write went through; otherwise why the recording stopped.
  const std::string& error() const { return error_; }

 private:
  void Line(const std::string& line);
  void Expect(const World& world);
  void Flush();

  std::FILE* file_;
  bool seekable_;
  std::string error_;
  std::uint32_t runTicks_ = 0;  // ticks in the last line, while it is a tick line
  long runAt_ = 0;              // where that line starts
  std::uint64_t ticks_ = 0;
  float left_ = 0.0f, top_ = 0.0f;  // the window position written last
  std::array<std::string, kOptionBoxes> texts_;
};

}  // namespace elastica::trace
