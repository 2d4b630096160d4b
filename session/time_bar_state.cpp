#include "session/time_bar_state.h"

namespace elastica {

TimeBarState TimeBarOf(const Session& session) {
  TimeBarState bar;
  bar.length = session.lastTick() - session.firstTick();
  bar.at = session.ticks() - session.firstTick();
  bar.text = session.TimeText();
  bar.button = session.Paused() ? "Play" : "Pause";
  bar.speed = session.speed();
  bar.handleStill = !session.Paused() && bar.at == bar.length;
  return bar;
}

}  // namespace elastica
