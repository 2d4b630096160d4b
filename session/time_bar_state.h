// What the time bar shows of a session, laid out once for the windows and
// the page, which only paint it: the slider's range and where its handle
// stands, the time in words, the pause button's word, the speed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "session/session.h"

namespace elastica {

struct TimeBarState {
  std::uint64_t length = 0;  // the slider's range, from the timeline's first tick
  std::uint64_t at = 0;      // where the program stands, from the same
  std::string text;          // "6.44 s, tick 412 of 1,380"
  std::string_view button;   // "Play" while paused, else "Pause"
  int speed = 0;             // an index into kSpeedEighths
  // A playing program at the end of its timeline: a handle at the end of
  // the slider stays where it is, with nothing to paint again until it
  // pauses, though the range grows.
  bool handleStill = false;
  // The ticks a take-over dropped that can be brought back, and the help
  // of the control that does it, "Bring back the 655 later ticks
  // (Ctrl+Z)": the control is shown only while there are some.
  std::uint64_t dropped = 0;
  std::string bringBack;
};

inline constexpr std::string_view kBringBackName = "Undo take-over";

TimeBarState TimeBarOf(const Session& session);

}  // namespace elastica
