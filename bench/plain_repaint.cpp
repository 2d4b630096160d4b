// The reference for the running cost (bench/running_cost.sh): the wobble
// picture in a minimal Qt window that draws every frame whole on a plain
// surface and repaints all of it with update(), from a 64-per-second timer.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "bench/reference_display.h"
#include "desktop/plain_surface.h"
#include "desktop/tick_timer.h"
#include "wobble/box_program.h"

namespace {

const QSize kPicture(708, 516);

class PlainRepaint final : public QWidget {
 public:
  PlainRepaint()
      : surface_(kPicture, devicePixelRatioF(), palette().color(QPalette::Window),
                 palette().color(QPalette::WindowText)) {
    setWindowTitle(QStringLiteral("Elastica 1"));
    setFixedSize(kPicture);
    connect(&timer_, &elastica::TickTimer::tick, this, [this] {
      program_.Take(elastica::TickCommand(), surface_);
      update();
    });
    timer_.Start();
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, surface_.image()); }

 private:
  elastica::BoxProgram program_;
  elastica::PlainSurface surface_;
  elastica::TickTimer timer_;
};

}  // namespace

int main(int argc, char** argv) {
  const auto display = elastica::bench::PrepareReferenceDisplay("plain_repaint");
  if (!display) return 1;
  QApplication app(argc, argv);
  PlainRepaint window;
  window.show();
  return QApplication::exec();
}
