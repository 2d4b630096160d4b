#include "script/script_recorder.h"

#include <cstdio>
#include <limits>

#include "programs/float_text.h"
#include "script/script_player.h"
#include "script/trace_script.h"

namespace elastica::trace {

namespace {

// The shortest text that reads back to the same float.
std::string Text(float f) {
  char text[kFloatTextRoom];
  return std::string(text, ShortestText(f, text));
}

std::string Pair(const char* command, float a, float b) {
  return std::string(command) + ' ' + Text(a) + ' ' + Text(b);
}

}  // namespace

ScriptRecorder::ScriptRecorder(int fd, std::string_view program) : out_(fd) {
  if (out_.seekable()) end_ = out_.Size();
  Line("# " + std::string(program) + " recording; replay it with elastica-trace or --replay");
  Write();
}

ScriptRecorder::~ScriptRecorder() = default;

void ScriptRecorder::Line(const std::string& line) {
  runTicks_ = 0;
  if (!error_.empty()) return;
  pending_ += line;
  pending_ += '\n';
}

bool ScriptRecorder::WriteAt(std::string_view text, std::int64_t at) {
  // A file that another program cut short would take the next lines after
  // a hole of zero bytes, and read no more.
  if (out_.seekable() && out_.Size() < end_) {
    error_ = "another program cut the file short";
    return false;
  }
  error_ = out_.WriteAt(text, at);
  if (error_.empty()) return true;
  // What was written of this tick goes: the file ends with whole lines.
  out_.CutTo(end_);
  return false;
}

void ScriptRecorder::Write() {
  if (!error_.empty() || pending_.empty()) return;
  if (WriteAt(pending_, end_)) end_ += std::int64_t(pending_.size());
  pending_.clear();
}

void ScriptRecorder::Took(const Command& c, const Program& program) {
  // A command that the program has no use for (the box has no window to
  // follow) would make a line that its replay refuses.
  if (!ScriptHas(program.scene(), c.op)) return;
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
    case Op::Drag:
      // A recording starts under the classic rules, as the reader does.
      if ((c.box != 0) == natural_) break;
      natural_ = c.box != 0;
      Line(natural_ ? "drag natural" : "drag classic");
      break;
  }
}

void ScriptRecorder::Ticked(const World& world) {
  ++ticks_;
  if (!error_.empty()) return;
  const std::uint32_t run =
      runTicks_ > 0 && runTicks_ < std::numeric_limits<std::uint32_t>::max() ? runTicks_ + 1 : 1;
  const std::string line = "tick " + std::to_string(run) + '\n';
  if (run > 1 && out_.seekable() && pending_.empty()) {
    // A run of ticks is one line, written again over itself as it grows,
    // so that the file is whole after every tick.
    if (WriteAt(line, runAt_)) {
      end_ = runAt_ + std::int64_t(line.size());
    } else if (out_.Size() >= end_) {
      // The old line, a digit shorter at most, fits where it stood; in a
      // file that another program cut short it would stand after a hole.
      const std::string old = "tick " + std::to_string(runTicks_) + '\n';
      [[maybe_unused]] const std::string again = out_.WriteAt(old, runAt_);
    }
  } else if (run > 1 && !out_.seekable()) {
    // A pipe cannot take a line back: each tick of the run has its own.
    pending_ += "tick 1\n";
  } else {
    runAt_ = end_ + std::int64_t(pending_.size());
    pending_ += line;
  }
  runTicks_ = run;
  if (ticks_ % kTicksPerExpect == 0) Expect(world);
  Write();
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
  Write();
}

}  // namespace elastica::trace
