// The floor of wobble at rest (bench/running_cost.sh): a Qt window of the
// picture's size whose timer asks, 64 times a second, for four 16-pixel
// tiles to be painted again, as the trembling square's changed tiles are,
// each filled anew from an image. What the toolkit and the X server spend
// on the frame that wobble at rest sends, with nothing of wobble's own.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <array>

#include "bench/reference_display.h"
#include "desktop/tick_timer.h"

namespace {

constexpr int kTile = 16;
// Where the square rests, in its corner: its masses' tiles.
constexpr std::array<QPoint, 4> kTiles{QPoint(0, 384), QPoint(96, 384), QPoint(0, 496),
                                       QPoint(96, 496)};

class FourTiles final : public QWidget {
 public:
  FourTiles() : image_(708, 516, QImage::Format_RGB32) { image_.fill(Qt::white); }

  void Tick() {
    // A pixel of each tile changes, as a trembling outline's do.
    ++frames_;
    for (const QPoint& at : kTiles) {
      image_.setPixel(at + QPoint(frames_ % kTile, kTile / 2), (frames_ % 2) ? 0 : 0xffffffu);
      update(QRect(at, QSize(kTile, kTile)));
    }
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    for (const QRect& area : event->region()) painter.drawImage(area.topLeft(), image_, area);
  }

 private:
  QImage image_;
  int frames_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const auto display = elastica::bench::PrepareReferenceDisplay("tile_repaint");
  if (!display) return 1;
  QApplication app(argc, argv);
  FourTiles window;
  window.setWindowTitle(QStringLiteral("Elastica 1"));
  window.setFixedSize(708, 516);
  elastica::TickTimer timer;
  QObject::connect(&timer, &elastica::TickTimer::tick, &window, [&window] { window.Tick(); });
  timer.Start();
  window.show();
  return QApplication::exec();
}
