// The floor of the running cost (bench/running_cost.sh): a Qt window of the
// picture's size with the programs' 64-per-second timer, which draws
// nothing. What a program costs beyond this is its own.
#include <QApplication>
#include <QWidget>

#include "bench/reference_display.h"
#include "desktop/tick_timer.h"

int main(int argc, char** argv) {
  const auto display = elastica::bench::PrepareReferenceDisplay("bare_timer");
  if (!display) return 1;
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Elastica 1"));
  window.setFixedSize(708, 516);
  elastica::TickTimer timer;
  QObject::connect(&timer, &elastica::TickTimer::tick, &window, [] {});
  timer.Start();
  window.show();
  return QApplication::exec();
}
