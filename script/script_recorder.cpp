#include "script/script_recorder.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

#include "script/script_player.h"

namespace elastica::trace {

namespace {

// The shortest text that reads back to the same float.
std::string Text(float f) {
  char text[32];
  const auto r = std::to_chars(text, text + sizeof text, f);
  return std::string(text, r.ptr);
}

std::string Pair(const char* command, float a, float b) {
  return std::string(command) + ' ' + Text(a) + ' ' + Text(b);
}

}  // namespace

ScriptRecorder::ScriptRecorder(std::FILE* file, std::string_view program)
    : file_(file), seekable_(std::ftell(file) >= 0) {
  Line("# " + std::string(program) + " recording; replay it with elastica-trace or --replay");
  Flush();
}

ScriptRecorder::~ScriptRecorder() { std::fclose(file_); }

void ScriptRecorder::Line(const std::string& line) {
  runTicks_ = 0;
  if (!error_.empty()) return;
  if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) < 0) {
    error_ = std::strerror(errno);
  }
}

void ScriptRecorder::Flush() {
  if (error_.empty() && std::fflush(file_) != 0) error_ = std::strerror(errno);
}

void ScriptRecorder::Took(const Command& c, const Program& program) {
  switch (c.op) {
    case Op::Tick:
      Ticked(program.world());
      break;
    case Op::Press:
      Line(Pair("press", c.x, c.y));
      break;
    case Op::Move:
      Line(Pair("move", c.x, c.y));
      break;
    case Op::Release:
      Line("release");
      break;
    case Op::Window:
      if (c.x == left_ && c.y == top_) break;
      left_ = c.x;
      top_ = c.y;
      Line(Pair("window", c.x, c.y));
      break;
    case Op::Start:
      left_ = c.x;
      top_ = c.y;
      Line(Pair("start", c.x, c.y));
      break;
    case Op::Type:
      // The text stands after the box and one blank, to the end of the line.
      Line("type " + std::to_string(c.box + 1) + ' ' + std::string(c.text));
      break;
    case Op::Set:
      Line("set");
      break;
    case Op::Restart:
      Line("restart");
      break;
  }
}

void ScriptRecorder::Ticked(const World& world) {
  ++ticks_;
  if (!error_.empty()) return;
  // A run of ticks is one line, written again over itself as it grows, so
  // that the file is whole after every tick.
  if (seekable_ && runTicks_ > 0 && runTicks_ < std::numeric_limits<std::uint32_t>::max()) {
    if (std::fseek(file_, runAt_, SEEK_SET) != 0) error_ = std::strerror(errno);
  } else {
    runAt_ = seekable_ ? std::ftell(file_) : 0;
    runTicks_ = 0;
  }
  const std::uint32_t run = runTicks_ + 1;
  Line("tick " + std::to_string(run));
  runTicks_ = run;
  if (ticks_ % kTicksPerExpect == 0) Expect(world);
  Flush();
}

void ScriptRecorder::Expect(const World& world) {
  for (SlotIndex slot = 0; slot < kFreeMasses; ++slot) {
    const auto bits = PatternsOf(world, slot);
    char line[64];
    std::snprintf(line, sizeof line, "expect %d %08X %08X %08X %08X", int(slot), unsigned(bits[0]),
                  unsigned(bits[1]), unsigned(bits[2]), unsigned(bits[3]));
    Line(line);
  }
}

void ScriptRecorder::Finish(const World& world) {
  Expect(world);
  Flush();
}

}  // namespace elastica::trace
