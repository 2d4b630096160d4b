// Writing what a user does as a trace script, as it happens: the recorder
// watches a program's commands and writes each one, so a recording is the
// commands the program took, and elastica-trace replays it to the bit; expect
// lines make it check itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/world.h"
#include "programs/program.h"
#include "script/recording_output.h"
#include "script/trace_script.h"

namespace elastica::trace {

// Ticks between two sets of expect lines.
inline constexpr std::uint64_t kTicksPerExpect = 640;

// What may wait in memory for a pipe's reader that is slow to read, bytes;
// past it the reader is taken to have stopped.
inline constexpr std::size_t kMaxUnsentBytes = std::size_t(4) << 20;
// How long the end of a recording waits for such a reader, milliseconds.
inline constexpr int kFinishWaitMilliseconds = 500;

class ScriptRecorder final : public CommandWatcher {
 public:
  // Writes to the open descriptor fd, which it closes at the end; the first
  // line is a comment naming the program ("wobble (Elastica) 1.0.0"). A
  // recording ends before it grows past maxBytes, the most that a replay
  // reads, with its last whole tick and the masses as they were then.
  ScriptRecorder(int fd, std::string_view program, std::size_t maxBytes = kMaxScriptBytes);
  ~ScriptRecorder() override;
  ScriptRecorder(const ScriptRecorder&) = delete;
  ScriptRecorder& operator=(const ScriptRecorder&) = delete;

  // Writes the command as a line, if the program's scripts have one for it.
  // A drag line only when it changes something (the rules, or a mass held
  // let go); a window line only when the position differs from the one
  // written last; a run of ticks as one line, and every kTicksPerExpect
  // ticks the free masses as the program has them. What a tick brings is
  // written whole at the tick, in one write: a file that is cut off, by a
  // kill or a full disk, holds every tick before the one in progress and no
  // part of a line. After a failed write the file is cut back to its last
  // whole tick, and nothing more is written; so too once another program
  // has changed the file's length. A pipe's reader is never waited for:
  // what it has no room for yet waits in memory, up to kMaxUnsentBytes.
  void Took(const Command& command, const Program& program) override;
  // The end: the free masses as they are now; a slow pipe's reader is
  // waited for up to kFinishWaitMilliseconds, and a file is read back, so
  // that another program's writes over it are found.
  void Finish(const World& world);

  // Where the recording stands between two commands, to cut it back to.
  struct Place {
    std::int64_t end = 0, runAt = 0;
    std::uint32_t runTicks = 0;
    std::uint64_t ticks = 0, hash = 0;
    float left = 0.0f, top = 0.0f;
    bool natural = false, holding = false;
  };
  Place place() const;
  // Takes back every line written after `place`, so that the recording goes
  // on from there, as when the user goes back to an earlier tick and does
  // something else from it. A pipe, a terminal or a device has what it was
  // sent, so the recording stops there instead, saying so, at `tick` of
  // the program. A recording that stopped already gives up the ticks it
  // holds past the place, once, where a file can, and says so in its error.
  void CutBack(const Place& place, std::uint64_t tick);

  // Empty while every write went through; otherwise why the recording stopped.
  const std::string& error() const { return error_; }
  // Whether the output holds the recording up to where it stopped: false
  // once another program changed the file.
  bool kept() const { return kept_; }

 private:
  void Line(const std::string& line);
  // The run of ticks in the last line is over: it stands as it is.
  void CloseRun();
  void Ticked(const World& world);
  void Expect(const World& world);
  // Writes what is pending after the file's whole lines (to a pipe, after
  // what waits for it).
  void Write();
  // Writes text at `at` in a file; on failure cuts the file back to `end_`
  // and says why.
  bool WriteAt(std::string_view text, std::int64_t at);
  // Gives a pipe what waits for it, as far as its reader has room.
  void Send(std::string_view text);
  std::size_t Unsent() const { return unsent_.size() - sentOf_; }
  // Whether the file holds what was written from start_ to end_.
  bool ReadsBackWhole();
  void Spoilt(std::string why);
  void CutBackStopped(const Place& place);
  // Why the recording stopped at maxBytes_.
  std::string FullText() const;

  RecordingOutput out_;
  std::size_t maxBytes_;
  std::string error_;
  bool kept_ = true;
  bool cutBack_ = false;        // a recording that stopped, cut back since
  std::string pending_;         // whole lines not yet written
  std::int64_t start_ = 0;      // where the recording starts in the file
  std::int64_t end_ = 0;        // where the file's whole lines end
  std::uint32_t runTicks_ = 0;  // ticks in the last line, while it is a tick line
  std::int64_t runAt_ = 0;      // where that line starts
  std::uint64_t ticks_ = 0;
  std::uint64_t hash_;  // of the file's lines that stand, from start_
  std::string unsent_;  // what a pipe's reader has had no room for, from sentOf_
  std::size_t sentOf_ = 0;
  float left_ = 0.0f, top_ = 0.0f;  // the window position written last
  bool natural_ = false;            // the drag's rules written last
  bool holding_ = false;            // whether the program held a mass after its last command
};

}  // namespace elastica::trace
