// Timer1: fires the world's tick at a steady kTicksPerSecond.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "programs/tick_pacer.h"

namespace elastica {

class TickTimer : public QObject {
  Q_OBJECT

 public:
  explicit TickTimer(QObject* parent = nullptr);

  void Start();

 signals:
  void tick();

 private:
  void Fire();
  TickPacer::Duration Now() const;

  QTimer timer_;
  QElapsedTimer clock_;
  TickPacer pacer_;
};

}  // namespace elastica
