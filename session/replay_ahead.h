// A replay's recording played ahead of what the replay has played, headless
// in a program of its own, by one player, a slice a call, each tick handed
// to what needs it: the moments it finds, for the list of the whole
// recording's moments, and the rows of the quantities a graph asks for, a
// row every so many ticks. Asked for other quantities, it plays the
// recording again from its start for them; a moment it handed once is not
// handed again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "programs/program.h"
#include "programs/quantities.h"
#include "script/script_player.h"
#include "script/trace_script.h"
#include "session/moment_list.h"
#include "session/watched_rows.h"

namespace elastica {

// The ticks played ahead at most in one call, whoever asks (a tick of the
// session, a graph's follow): a few milliseconds, as a seek ahead plays.
inline constexpr std::uint64_t kAheadTicksPerCall = 16384;

class ReplayAhead final : private CommandWatcher {
 public:
  ReplayAhead() = default;
  ReplayAhead(const ReplayAhead&) = delete;
  ReplayAhead& operator=(const ReplayAhead&) = delete;
  ~ReplayAhead() override;

  // The recording `script` of a replay that begins in a program of
  // `scene`, its moments for `moments`; the script and the list outlive
  // the play, until Stop or the next Begin.
  void Begin(const trace::Script& script, Scene scene, MomentList& moments);
  // Nothing more is played ahead: the replay ended, was taken over, or the
  // timeline begins anew.
  void Stop();
  bool on() const { return script_ != nullptr; }

  // One slice: up to `ticks` ticks more, while the moments or the rows
  // asked for lack some.
  void PlayOn(std::uint64_t ticks = kAheadTicksPerCall);

  // The rows of `quantities` at ticks `stride`, 2 `stride` and on, from the
  // recording's start (each row's own tick counted from `first`), played
  // from now on; other quantities, or another stride, begin them anew from
  // the start of the recording. Returns a count that changes whenever they
  // begin anew. Nothing while none is on.
  std::uint64_t AskRows(const std::vector<Quantity>& quantities, std::uint64_t stride,
                        std::uint64_t first);
  // The rows played since they were last taken, each taken once.
  void TakeRows(std::vector<QuantityRow>& into);

 private:
  void Took(const Command& command, const Program& program) override;
  // The recording from its start again.
  void Restart();
  bool Wanted() const { return !momentsWhole_ || (rowsAsked_ && !rowsWhole_); }

  const trace::Script* script_ = nullptr;
  Scene scene_ = Scene::Box;
  MomentList* moments_ = nullptr;
  std::unique_ptr<Program> program_;
  std::optional<trace::ScriptPlayer> player_;
  std::uint64_t ticks_ = 0;  // played since the recording's start
  // The moments: those this play found, those handed to the list, and
  // whether they are all there.
  std::size_t momentsSeen_ = 0, momentsHanded_ = 0;
  bool momentsWhole_ = true;
  std::vector<Moment> found_;
  // The rows asked for.
  bool rowsAsked_ = false, rowsWhole_ = false;
  std::vector<Quantity> rowsFor_;
  std::uint64_t stride_ = 1, first_ = 0, rowsBegun_ = 0;
  std::vector<QuantityRow> rows_;
};

}  // namespace elastica
