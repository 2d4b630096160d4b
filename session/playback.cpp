/*
 * Drives one replay through its script player and keeps the words for how it went. Begin sets up
 * the script and the player; Next and UpToTick then turn the player's steps into the three a
 * session acts on. An end of whatever kind goes through Ended, which replaces status, report and
 * notice together. The player is not dropped at an end: the caller does that with LetGo, and the
 * words outlast it.
 */
#include "session/playback.h"

#include <cstdlib>
#include <utility>

#include "script/trace_run.h"

namespace elastica {

namespace {

constexpr std::string_view kStopped = "stopped before its end";

}  // namespace

void Playback::Begin(trace::Script script, std::string_view name, Program& program,
                     std::uint64_t first) {
  player_.reset();  // it plays the script being replaced
  script_ = std::move(script);
  name_ = name;
  // Only once script_ holds the new script, since the player is built on that member.
  player_.emplace(script_, program);
  // The count is added to the starting tick: 120 ticks begun at tick 30 end at 150.
  end_ = first + trace::TickCount(script_);
  status_ = "playing";
  report_.clear();
  notice_.clear();
  parted_ = false;
}

trace::ScriptPlayer& Playback::Player() {
  // Only while a replay plays: a call at any other time is a fault.
  if (!player_) std::abort();
  return *player_;
}

Playback::Step Playback::Next(DrawSurface& frame, std::size_t budget) {
  return Settle(Player().Next(frame, budget));
}

Playback::Step Playback::UpToTick(DrawSurface& frame, std::size_t budget) {
  const trace::ScriptPlayer::Step step = Player().UpToTick(frame, budget);
  // A recording with no tick ends at the Next after, as at its last tick.
  if (step == trace::ScriptPlayer::Step::Differs) return Settle(step);
  // Ticked here says that the way to the next tick is clear, not that a tick was taken. The
  // script's end comes out as Ticked too.
  return step == trace::ScriptPlayer::Step::Paused ? Step::Waits : Step::Ticked;
}

Playback::Step Playback::Settle(trace::ScriptPlayer::Step step) {
  if (step == trace::ScriptPlayer::Step::Ticked) return Step::Ticked;
  if (step == trace::ScriptPlayer::Step::Paused) return Step::Waits;
  if (step == trace::ScriptPlayer::Step::Differs) {
    // The difference is read from the player, so the player must still stand here; the session
    // lets it go only after Over is returned.
    const trace::Difference& d = Player().difference();
    // Masses counted as the keys and the description count them, from 1.
    const std::string mass = "mass " + std::to_string(d.slot + 1);
    const std::string where =
        "at line " + std::to_string(d.line) + ": " + mass + " was not where the recording has it";
    // Stays set until the next Begin.
    parted_ = true;
    Ended("parted from the recording " + where,
          name_ + ':' + std::to_string(d.line) + ": the replay parted from its recording: " + mass +
              " (slot " + std::to_string(d.slot) + ")",
          "The replay parted from the recording " + where + ".");
    return Step::Over;
  }
  // What is neither a tick, a wait nor a difference is the script's end. With no checks, nothing
  // was compared, so the words claim no match.
  const std::size_t n = script_.expectations.size();
  const std::string held =
      n == 0 ? "held: the recording has no checks to compare it with"
             : "held: it matched the recording at all " + std::to_string(n) + " of its checks";
  Ended(held, name_ + ": " + held,
        n == 0
            ? "The replay ended; the recording has no checks to compare it with."
            : "The replay matched the recording at all " + std::to_string(n) + " of its checks.");
  return Step::Over;
}

void Playback::Stopped() {
  Ended(std::string(kStopped), name_ + ": " + std::string(kStopped),
        "The replay stopped before its end.");
}

// The notice is left empty, so the picture says nothing of this end.
void Playback::GaveWay() {
  Ended(std::string(kStopped) + ": another program was chosen",
        name_ + ": " + std::string(kStopped), {});
}

void Playback::TakenOver(std::uint64_t tick) {
  const std::string at = std::to_string(tick);
  Ended("taken over at tick " + at, name_ + ": taken over at tick " + at,
        "Taken over at tick " + at + ": the program goes on from here.");
}

// Only the status changes: a replay already playing goes on, and the report and notice of an
// earlier one stand.
void Playback::Refused(std::string_view problem) {
  status_ = "not played: " + std::string(problem);
}

void Playback::Ended(std::string status, std::string report, std::string notice) {
  status_ = std::move(status);
  report_ = std::move(report);
  notice_ = std::move(notice);
}

}  // namespace elastica
