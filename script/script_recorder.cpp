#include "script/script_recorder.h"

#include <chrono>
#include <cstdio>
#include <limits>
#include <utility>

#include "programs/command_table.h"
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

std::string Pair(std::string_view command, float a, float b) {
  return std::string(command) + ' ' + Text(a) + ' ' + Text(b);
}

std::string TickLine(std::uint32_t ticks) { return "tick " + std::to_string(ticks) + '\n'; }

// FNV-1a, 64 bits: enough to tell the file from another program's bytes.
constexpr std::uint64_t kHashStart = 0xCBF29CE484222325u;
std::uint64_t Hash(std::uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
  return hash;
}

// Room kept below the size limit for the last tick's end: its expect lines.
constexpr std::size_t kRoomToEnd = 1024;

constexpr std::string_view kReaderStopped = "the program reading it stopped reading";

}  // namespace

ScriptRecorder::ScriptRecorder(int fd, std::string_view program, std::size_t maxBytes)
    : out_(fd), maxBytes_(maxBytes), hash_(kHashStart) {
  if (out_.seekable()) start_ = end_ = out_.Size();
  Line("# " + std::string(program) + " recording; replay it with elastica-trace or --replay");
  Write();
}

ScriptRecorder::~ScriptRecorder() = default;

void ScriptRecorder::Line(const std::string& line) {
  CloseRun();
  if (!error_.empty()) return;
  pending_ += line;
  pending_ += '\n';
  if (out_.seekable()) hash_ = Hash(Hash(hash_, line), "\n");
}

void ScriptRecorder::CloseRun() {
  if (runTicks_ > 0 && out_.seekable()) hash_ = Hash(hash_, TickLine(runTicks_));
  runTicks_ = 0;
}

std::string ScriptRecorder::FullText() const {
  constexpr std::size_t kMiB = std::size_t(1) << 20;
  const std::string size = maxBytes_ % kMiB == 0 ? std::to_string(maxBytes_ / kMiB) + " MiB"
                                                 : std::to_string(maxBytes_) + " bytes";
  return "it reached " + size + ", the most that a replay reads";
}

void ScriptRecorder::Spoilt(std::string why) {
  error_ = std::move(why);
  kept_ = false;
}

bool ScriptRecorder::WriteAt(std::string_view text, std::int64_t at) {
  // A file that another program cut short would take the next lines after
  // a hole of zero bytes, and read no more; one that another program wrote
  // more into holds that among the lines.
  const std::int64_t size = out_.Size();
  if (size != end_) {
    Spoilt(size < end_ ? "another program cut the file short"
                       : "another program wrote to the file");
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
  // Past the limit no replay would read the file: it ends with the last
  // whole tick written, which plays.
  if (std::uint64_t(end_ - start_) + pending_.size() > maxBytes_) {
    error_ = FullText();
  } else if (!out_.seekable()) {
    Send(pending_);
    end_ += std::int64_t(pending_.size());
  } else if (WriteAt(pending_, end_)) {
    end_ += std::int64_t(pending_.size());
  }
  pending_.clear();
}

void ScriptRecorder::Send(std::string_view text) {
  unsent_ += text;
  const RecordingOutput::Sent sent = out_.Send(std::string_view(unsent_).substr(sentOf_));
  if (!sent.error.empty()) {
    error_ = sent.error;
    unsent_.clear();
    sentOf_ = 0;
    return;
  }
  sentOf_ += sent.bytes;
  if (sentOf_ == unsent_.size()) {
    unsent_.clear();
    sentOf_ = 0;
  } else if (sentOf_ > unsent_.size() / 2) {
    unsent_.erase(0, sentOf_);
    sentOf_ = 0;
  }
  if (Unsent() > kMaxUnsentBytes) {
    error_ = kReaderStopped;
    unsent_.clear();
    sentOf_ = 0;
  }
}

bool ScriptRecorder::ReadsBackWhole() {
  std::uint64_t hash = kHashStart;
  std::string chunk(std::size_t(1) << 16, '\0');
  for (std::int64_t at = start_; at < end_;) {
    const std::int64_t n = out_.ReadAt(chunk.data(), chunk.size(), at);
    if (n < 0) return true;  // a descriptor only for writing: nothing to compare
    if (n == 0) return false;
    hash = Hash(hash, std::string_view(chunk).substr(0, std::size_t(n)));
    at += n;
  }
  return hash == hash_;
}

void ScriptRecorder::Took(const Command& c, const Program& program) {
  const bool held = std::exchange(holding_, program.drag().Dragging);
  // A command that the program has no use for (the box has no window to
  // follow) would make a line that its replay refuses.
  if (!SceneTakes(program.scene(), c.op)) return;
  const CommandInfo& info = InfoOf(c.op);
  const std::string_view word = info.word;
  switch (info.payload) {
    case Payload::Ticks:
      Ticked(program.world());
      break;
    case Payload::None:
      Line(std::string(word));
      break;
    case Payload::Point:
      Line(Pair(word, c.x, c.y));
      break;
    case Payload::Twips:
      // A window line only where the window moved from where the last line
      // left it.
      if (c.op == Op::Window && c.x == left_ && c.y == top_) break;
      left_ = c.x;
      top_ = c.y;
      Line(Pair(word, c.x, c.y));
      break;
    case Payload::Text:
      // The text stands after the box and one blank, to the end of the line.
      Line(std::string(word) + ' ' + std::to_string(c.box + 1) + ' ' + std::string(c.text));
      break;
    case Payload::Rules:
      // A recording starts under the classic rules, as the reader does. The
      // same rules again change nothing, but for a mass held, which goes.
      if ((c.box != 0) == natural_ && !held) break;
      natural_ = c.box != 0;
      Line(std::string(word) + (natural_ ? " natural" : " classic"));
      break;
  }
}

void ScriptRecorder::Ticked(const World& world) {
  ++ticks_;
  if (!error_.empty()) return;
  if (out_.seekable() && runTicks_ > 0 && pending_.empty() &&
      runTicks_ < std::numeric_limits<std::uint32_t>::max()) {
    // A run of ticks is one line, written again over itself as it grows,
    // so that the file is whole after every tick.
    const std::string line = TickLine(runTicks_ + 1);
    if (WriteAt(line, runAt_)) {
      end_ = runAt_ + std::int64_t(line.size());
    } else if (kept_) {
      // The old line, a digit shorter at most, fits where it stood.
      [[maybe_unused]] const std::string again = out_.WriteAt(TickLine(runTicks_), runAt_);
    }
    ++runTicks_;
  } else {
    // A line of its own: a run's first tick, or every tick in a pipe, which
    // cannot take a line back.
    CloseRun();
    runAt_ = end_ + std::int64_t(pending_.size());
    pending_ += TickLine(1);
    runTicks_ = 1;
  }
  if (ticks_ % kTicksPerExpect == 0) Expect(world);
  const bool last = std::uint64_t(end_ - start_) + pending_.size() + kRoomToEnd > maxBytes_;
  if (last) Expect(world);
  Write();
  if (last && error_.empty()) error_ = FullText();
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

ScriptRecorder::Place ScriptRecorder::place() const {
  return {.end = end_,
          .runAt = runAt_,
          .runTicks = runTicks_,
          .ticks = ticks_,
          .hash = hash_,
          .left = left_,
          .top = top_,
          .natural = natural_,
          .holding = holding_};
}

void ScriptRecorder::CutBack(const Place& place, std::uint64_t tick) {
  if (!error_.empty()) {
    CutBackStopped(place);
    return;
  }
  if (!out_.seekable()) {
    error_ = "what reads it has every tick already, and cannot take back those after tick " +
             std::to_string(tick);
    return;
  }
  if (out_.Size() != end_) {
    Spoilt(out_.Size() < end_ ? "another program cut the file short"
                              : "another program wrote to the file");
    return;
  }
  out_.CutTo(place.end);
  pending_.clear();
  end_ = place.end;
  runAt_ = place.runAt;
  runTicks_ = place.runTicks;
  ticks_ = place.ticks;
  hash_ = place.hash;
  left_ = place.left;
  top_ = place.top;
  natural_ = place.natural;
  holding_ = place.holding;
  // The run's line says how many ticks it had then; it ends where the file now does.
  if (runTicks_ > 0) WriteAt(TickLine(runTicks_), runAt_);
}

void ScriptRecorder::CutBackStopped(const Place& place) {
  // Ticks the file has beyond the place were taken back: a file gives them
  // up (cutting frees room on a full disk), a reader that has them has them.
  if (place.end >= end_ || !kept_ || cutBack_) return;
  if (!out_.seekable()) {
    error_ += "; what reads it has ticks after tick " + std::to_string(place.ticks) +
              " that were taken back";
    cutBack_ = true;
    return;
  }
  if (out_.Size() != end_) return;
  std::int64_t to = place.end;
  std::uint64_t held = place.ticks;
  // The run's line says how many ticks it had then, or goes with them.
  if (place.runTicks > 0 && !out_.WriteAt(TickLine(place.runTicks), place.runAt).empty()) {
    to = place.runAt;
    held -= place.runTicks;
  }
  out_.CutTo(to);
  end_ = to;
  ticks_ = held;
  error_ += "; cut back to tick " + std::to_string(held) + " when the user took over there";
  cutBack_ = true;
}

void ScriptRecorder::Finish(const World& world) {
  Expect(world);
  Write();
  if (!error_.empty()) return;
  if (out_.seekable()) {
    if (out_.Size() != end_ || !ReadsBackWhole()) Spoilt("another program wrote over the file");
    return;
  }
  // A slow reader is given a moment, one that stopped no more.
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kFinishWaitMilliseconds);
  while (error_.empty() && Unsent() > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !out_.AwaitRoom(int(left.count()))) {
      error_ = kReaderStopped;
      break;
    }
    Send({});
  }
}

}  // namespace elastica::trace
