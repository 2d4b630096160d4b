/*
 * Writes window input as script lines, each through Line, and keeps enough state to leave out
 * repeats: the last window position, the last box texts and the length of the current tick run.
 * Ticked flushes, so input lines reach the file at the latest with the tick that follows them. The
 * first failure sets error_, after which Line writes nothing more.
 */
#include "tools/script_recorder.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

#include "tools/script_player.h"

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

std::array<std::string, kOptionBoxes> InitialTexts() {
  std::array<std::string, kOptionBoxes> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = kOptionInitialTexts[i];
  return texts;
}

}  // namespace

ScriptRecorder::ScriptRecorder(std::FILE* file, std::string_view program)
    : file_(file), seekable_(std::ftell(file) >= 0), texts_(InitialTexts()) {
  Line("# " + std::string(program) + " recording; replay it with elastica-trace or --replay");
  Flush();
}

ScriptRecorder::~ScriptRecorder() { std::fclose(file_); }

void ScriptRecorder::Line(const std::string& line) {
  // Any line ends the tick run, so Ticked has to set runTicks_ again after its own call.
  runTicks_ = 0;
  if (!error_.empty()) return;
  if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) < 0) {
    error_ = std::strerror(errno);
  }
}

void ScriptRecorder::Flush() {
  if (error_.empty() && std::fflush(file_) != 0) error_ = std::strerror(errno);
}

void ScriptRecorder::Start(float left, float top) {
  left_ = left;
  top_ = top;
  Line(Pair("start", left, top));
}

void ScriptRecorder::Press(float x, float y) { Line(Pair("press", x, y)); }

void ScriptRecorder::Move(float x, float y) { Line(Pair("move", x, y)); }

void ScriptRecorder::Release() { Line("release"); }

void ScriptRecorder::Window(float left, float top) {
  // Start stores its position too, so a first tick at that same place adds no line.
  if (left == left_ && top == top_) return;
  left_ = left;
  top_ = top;
  Line(Pair("window", left, top));
}

void ScriptRecorder::Set(const std::array<std::string, kOptionBoxes>& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i] == texts_[i]) continue;
    texts_[i] = texts[i];
    // The text stands after the box and one blank, to the end of the line.
    Line("type " + std::to_string(i + 1) + ' ' + texts[i]);
  }
  Line("set");
}

void ScriptRecorder::Restart() {
  // Later type lines are again measured against the initial texts.
  texts_ = InitialTexts();
  Line("restart");
}

void ScriptRecorder::Ticked(const World& world) {
  ++ticks_;
  if (!error_.empty()) return;
  // A run of ticks is one line, written again over itself as it grows, so
  // that the file is whole after every tick.
  if (seekable_ && runTicks_ > 0 && runTicks_ < std::numeric_limits<std::uint32_t>::max()) {
    // Overwriting needs no truncation, as the count only grows: tick 9 becomes tick 10, never a
    // shorter line.
    if (std::fseek(file_, runAt_, SEEK_SET) != 0) error_ = std::strerror(errno);
  } else {
    runAt_ = seekable_ ? std::ftell(file_) : 0;
    // At 4294967295 a new line starts, before the count could wrap to 0.
    runTicks_ = 0;
  }
  const std::uint32_t run = runTicks_ + 1;
  Line("tick " + std::to_string(run));
  runTicks_ = run;
  // Expect goes through Line and so ends the run: after the 640th tick, the next one opens a new
  // line below the expect lines.
  if (ticks_ % kTicksPerExpect == 0) Expect(world);
  Flush();
}

void ScriptRecorder::Expect(const World& world) {
  for (SlotIndex slot = 0; slot < kFreeMasses; ++slot) {
    // Hex bits lose nothing, and ScriptPlayer compares the same patterns: 1.0 is written as
    // 3F800000.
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
