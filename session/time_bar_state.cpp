/*
 * Reads a session's ticks, speed and pause into one plain value, with positions counted from the
 * timeline's first tick, and changes nothing in the session.
 */
#include "session/time_bar_state.h"

#include "session/notices.h"
#include "session/time_words.h"

namespace elastica {

TimeBarState TimeBarOf(const Session& session) {
  TimeBarState bar;
  bar.length = session.lastTick() - session.firstTick();
  bar.at = session.ticks() - session.firstTick();
  bar.text = session.TimeText();
  bar.button = session.Paused() ? "Play" : "Pause";
  bar.speed = session.speed();
  bar.handleStill = !session.Paused() && bar.at == bar.length;
  bar.dropped = session.droppedTicks();
  // With nothing to bring back, the help text stays empty.
  if (bar.dropped > 0) {
    bar.bringBack =
        "Bring back the " + LaterTicksText(bar.dropped) + " (" + std::string(kBringBackKey) + ")";
  }
  return bar;
}

}  // namespace elastica
