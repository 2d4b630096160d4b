#include "desktop/tick_timer.h"

namespace elastica {

TickTimer::TickTimer(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("Timer1"));
  // A single shot re-armed to the next deadline: a periodic timer would
  // drift with every late event.
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &TickTimer::Fire);
}

void TickTimer::Start() {
  clock_.start();
  timer_.start(pacer_.Start(Now()));
}

void TickTimer::Fire() {
  emit tick();
  timer_.start(pacer_.Next(Now()));
}

TickPacer::Duration TickTimer::Now() const { return TickPacer::Duration(clock_.nsecsElapsed()); }

}  // namespace elastica
