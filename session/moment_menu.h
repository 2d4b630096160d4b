// What the front ends show of the moments, laid out once: the list a user
// opens (the moments about the tick shown, each a seek), the marks on the
// time bar's slider, the choices of what to pause at, and the stopwatch.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/moments.h"
#include "session/session.h"

namespace elastica {

// The most entries the list shows: those nearest the tick shown.
inline constexpr std::size_t kMomentMenuEntries = 40;

struct MomentEntry {
  std::uint64_t tick;  // from the program's start, as Seek takes it
  std::string words;   // "Mass 4 meets the floor at tick 149, 2.33 s."
  bool here;           // the program stands at its tick
};
// The list, in order: up to kMomentMenuEntries about the tick shown, half
// before it where there are as many.
std::vector<MomentEntry> MomentMenu(const Session& session);
// "Moments (12)", "Moments (12, finding more)" while a replay's are found.
std::string MomentMenuTitle(const Session& session);

// The columns of a slider `width` pixels wide that mark a tick with a
// moment, each once, left to right; the slider's range is the time bar's.
std::vector<int> MomentColumns(const Session& session, int width);

// What may be paused at, in the menus' order: nothing first.
struct PauseChoice {
  std::optional<MomentKind> kind;
  std::string_view name;
};
inline constexpr std::array<PauseChoice, 4> kPauseChoices{{
    {std::nullopt, "nothing"},
    {MomentKind::Contact, "a contact"},
    {MomentKind::LetGo, "a mass let go"},
    {MomentKind::AtRest, "at rest"},
}};
// The index of the session's choice in kPauseChoices.
int PauseChoiceOf(const Session& session);

// The stopwatch's control's word, "Start" or "Stop".
std::string_view StopwatchButton(const Session& session);

}  // namespace elastica
