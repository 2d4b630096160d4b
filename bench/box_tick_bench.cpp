// A whole wobble tick (clear, step, draw, drag) on the Qt raster surface,
// next to the plain baseline that fills the image and draws every circle
// and line with a fresh painter each frame.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QGuiApplication>

#include "desktop/plain_surface.h"
#include "desktop/retained_picture.h"
#include "view/frame_shapes.h"
#include "view/null_surface.h"
#include "view/scene_drawing.h"
#include "wobble/box_program.h"

namespace {

const QSize kPicture(708, 516);
const QColor kBackground(239, 239, 239);
const QColor kForeground(0, 0, 0);
constexpr int kSettleTicks = 6000;

elastica::BoxProgram SettledBox() {
  elastica::BoxProgram program;
  elastica::NullSurface nowhere;
  for (int i = 0; i < kSettleTicks; ++i) program.Take(elastica::TickCommand(), nowhere);
  return program;
}

void BM_BoxTick_PlainBaseline(benchmark::State& state) {
  elastica::BoxProgram program = SettledBox();
  elastica::PlainSurface surface(kPicture, 1.0, kBackground, kForeground);
  for (auto _ : state) {
    program.Take(elastica::TickCommand(), surface);
    benchmark::DoNotOptimize(surface.image().constBits());
  }
}
BENCHMARK(BM_BoxTick_PlainBaseline);

void BM_BoxTick_RetainedPicture(benchmark::State& state) {
  elastica::BoxProgram program = SettledBox();
  elastica::ShapeList frame;
  elastica::RetainedPicture picture;
  picture.Reset(kPicture, 1.0, kBackground, kForeground);
  for (auto _ : state) {
    program.Take(elastica::TickCommand(), frame);
    benchmark::DoNotOptimize(picture.Show(frame.shapes()).size());
  }
}
BENCHMARK(BM_BoxTick_RetainedPicture);

}  // namespace

int main(int argc, char** argv) {
  // Drawing on images needs the toolkit's application object, not a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
