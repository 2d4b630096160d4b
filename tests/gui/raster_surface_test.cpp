// The fast surface draws exactly the picture of the plain one.
#include "desktop/raster_surface.h"

#include <QGuiApplication>
#include <QTest>
#include <functional>

#include "chain/chain_program.h"
#include "desktop/plain_surface.h"
#include "tests/commands.h"
#include "view/scene_drawing.h"
#include "wobble/box_program.h"

using elastica::BoxProgram;
using elastica::testing::Give;
using elastica::testing::Tick;
using namespace elastica;
using elastica::PlainSurface;
using elastica::RasterSurface;

namespace {

const QSize kPicture(708, 516);
const QColor kBackground(240, 240, 240);
const QColor kForeground(0, 0, 0);

// Runs two copies of the box program side by side, one on each surface,
// through a fling that carries masses across the walls and off the image.
void CompareOverATrip(qreal dpr) {
  BoxProgram plainProgram, fastProgram;
  PlainSurface plain(kPicture, dpr, kBackground, kForeground);
  RasterSurface fast;
  fast.Reset(kPicture, dpr, kBackground, kForeground);
  fast.KeepStill(elastica::WallLines(fastProgram.world(), elastica::kBoxScene));

  auto both = [&](const std::function<void(BoxProgram&)>& f) {
    f(plainProgram);
    f(fastProgram);
  };
  for (int tick = 0; tick < 400; ++tick) {
    if (tick == 150) both([](BoxProgram& p) { Give(p, MoveCommand(50, 450)); });
    if (tick == 151) both([](BoxProgram& p) { Give(p, PressCommand(50, 450)); });
    if (tick > 151 && tick < 190) {
      both([tick](BoxProgram& p) {
        Give(p, MoveCommand(float(50 + (tick - 151) * 17), float(450 - (tick - 151) * 13)));
      });
    }
    if (tick == 190) both([](BoxProgram& p) { Give(p, ReleaseCommand()); });
    Tick(plainProgram, plain);
    Tick(fastProgram, fast);
    const QRect changed = fast.EndFrame();
    QCOMPARE(fast.image().size(), plain.image().size());
    if (fast.image() != plain.image()) {
      QFAIL(qPrintable(QStringLiteral("pictures differ after tick %1").arg(tick + 1)));
    }
    QVERIFY(!changed.isEmpty());
  }
}

}  // namespace

class RasterSurfaceTest : public QObject {
  Q_OBJECT

 private slots:
  void drawsThePlainPicture() { CompareOverATrip(1.0); }
  void drawsThePlainPictureOnAHighDensityScreen() { CompareOverATrip(2.0); }

  void reportsWhatChanged() {
    RasterSurface surface;
    surface.Reset(kPicture, 1.0, kBackground, kForeground);
    surface.EndFrame();
    surface.Clear();
    surface.Circle(100, 100, 10);
    const QRect first = surface.EndFrame();
    QVERIFY(first.contains(QRect(90, 90, 21, 21)));
    QVERIFY(first.width() < 40);
    surface.Clear();
    surface.Line(300, 300, 310, 300);
    const QRect second = surface.EndFrame();
    QVERIFY2(second.contains(first), "the circle's removal is a change too");
    QVERIFY(second.contains(QRect(300, 300, 11, 1)));
  }

  void farAwayShapesCostNothingAndBreakNothing() {
    RasterSurface surface;
    surface.Reset(kPicture, 1.0, kBackground, kForeground);
    const QImage blank = surface.image().copy();
    surface.Clear();
    surface.Circle(3e38f, -3e38f, 10);
    surface.Line(-3e38f, 5, -1e30f, 7);
    surface.EndFrame();
    QCOMPARE(surface.image(), blank);
    // A line from inside to very far away is drawn up to the border.
    surface.Line(354, 258, 3e38f, 258);
    surface.EndFrame();
    QVERIFY(qGray(surface.image().pixel(700, 258)) < 128);
    QVERIFY(qGray(surface.image().pixel(354, 200)) > 128);
  }
};

QTEST_MAIN(RasterSurfaceTest)
#include "raster_surface_test.moc"
