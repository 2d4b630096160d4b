// The floor of wobble at rest (bench/running_cost.sh): a Qt window of the
// picture's size whose timer asks, 64 times a second, for four 16-pixel
// tiles to be painted again, as the trembling square's changed tiles are,
// each filled anew from an image. What the toolkit and the X server spend
// on the frame that wobble at rest sends, with nothing of wobble's own.
// Usage: tile_repaint [TILES]   (default 4, at most 16: as many apart)
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "bench/reference_display.h"
#include "desktop/tick_timer.h"

namespace {

constexpr int kTile = 16;
constexpr int kMostTiles = 16;
// Where the square rests, in its corner: its masses' tiles first, then
// along its sides.
constexpr std::array<QPoint, kMostTiles> kTiles{
    QPoint(0, 384),  QPoint(96, 384), QPoint(0, 496),  QPoint(96, 496),
    QPoint(32, 384), QPoint(64, 384), QPoint(32, 496), QPoint(64, 496),
    QPoint(0, 416),  QPoint(0, 448),  QPoint(96, 416), QPoint(96, 448),
    QPoint(32, 416), QPoint(64, 448), QPoint(32, 448), QPoint(64, 416)};

class Tiles final : public QWidget {
 public:
  explicit Tiles(int count) : count_(count), image_(708, 516, QImage::Format_RGB32) {
    image_.fill(Qt::white);
  }

  void Tick() {
    // A pixel of each tile changes, as a trembling outline's do.
    ++frames_;
    for (int i = 0; i < count_; ++i) {
      const QPoint at = kTiles[std::size_t(i)];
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
  int count_;
  QImage image_;
  int frames_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const auto display = elastica::bench::PrepareReferenceDisplay("tile_repaint");
  if (!display) return 1;
  QApplication app(argc, argv);
  const int count = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, kMostTiles) : 4;
  Tiles window(count);
  window.setWindowTitle(QStringLiteral("Elastica 1"));
  window.setFixedSize(708, 516);
  elastica::TickTimer timer;
  QObject::connect(&timer, &elastica::TickTimer::tick, &window, [&window] { window.Tick(); });
  timer.Start();
  window.show();
  return QApplication::exec();
}
