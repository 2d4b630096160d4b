// The floor of a program that shows a change every tick
// (bench/running_cost.sh): a Qt window of the picture's size whose timer
// asks, 64 times a second, for one pixel to be painted again. What the
// toolkit and the X server spend on any frame sent, however small.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "bench/reference_display.h"
#include "desktop/tick_timer.h"

namespace {

class OnePixel final : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(QRect(100, 100, 1, 1), (++frames_ % 2) ? Qt::black : Qt::white);
  }

 private:
  int frames_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const auto display = elastica::bench::PrepareReferenceDisplay("pixel_repaint");
  if (!display) return 1;
  QApplication app(argc, argv);
  OnePixel window;
  window.setWindowTitle(QStringLiteral("Elastica 1"));
  window.setFixedSize(708, 516);
  elastica::TickTimer timer;
  QObject::connect(&timer, &elastica::TickTimer::tick, &window,
                   [&window] { window.update(QRect(100, 100, 1, 1)); });
  timer.Start();
  window.show();
  return QApplication::exec();
}
