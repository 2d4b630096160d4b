// Runs wobble's tick at rest on the picture's own way (the step, the
// frame's shapes, the retained picture's comparison, painting and changed
// tiles), for counting the instructions of one tick with callgrind:
//   valgrind --tool=callgrind --toggle-collect='RunMeasuredTicks*' build/bench/tick_instructions
// then divide the collected total by the number of ticks it prints. What
// the toolkit then spends putting the changed tiles on the screen is the
// same for any widget that repaints as many (bench/tile_repaint.cpp).
#include <QColor>
#include <QGuiApplication>
#include <cstdio>

#include "desktop/retained_picture.h"
#include "view/frame_shapes.h"
#include "wobble/box_program.h"

namespace {

const QSize kPicture(708, 516);
const QColor kBackground(239, 239, 239);
const QColor kForeground(0, 0, 0);
constexpr int kSettleTicks = 6000;
constexpr int kMeasuredTicks = 2000;

struct Screen {
  elastica::BoxProgram program;
  elastica::ShapeList frame;
  elastica::RetainedPicture picture;
  std::size_t areas = 0;
  qint64 pixels = 0;

  void Tick() {
    program.Take(elastica::TickCommand(), frame);
    const std::vector<QRect>& sent = picture.Show(frame.shapes());
    areas += sent.size();
    for (const QRect& area : sent) pixels += qint64(area.width()) * area.height();
  }
};

}  // namespace

// Outside any namespace and never inlined, so that callgrind can collect
// exactly these ticks.
__attribute__((noinline)) void RunMeasuredTicks(Screen& screen) {
  for (int i = 0; i < kMeasuredTicks; ++i) screen.Tick();
}

int main(int argc, char** argv) {
  // Drawing on images needs the toolkit's application object, not a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const qreal ratio = argc > 1 ? std::atof(argv[1]) : 1.0;
  Screen screen;
  screen.picture.Reset(kPicture, ratio, kBackground, kForeground);
  for (int i = 0; i < kSettleTicks; ++i) screen.Tick();
  screen.areas = 0;
  screen.pixels = 0;
  RunMeasuredTicks(screen);
  std::printf("%d ticks at a device pixel ratio of %g; %.1f areas and %.0f pixels sent a tick\n",
              kMeasuredTicks, ratio, double(screen.areas) / kMeasuredTicks,
              double(screen.pixels) / kMeasuredTicks);
  return 0;
}
