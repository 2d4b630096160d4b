// The retained picture, painted only where shapes moved, is after every
// frame exactly the picture that filling the image and drawing every shape
// again gives: over sequences of frames, at several densities.
#include "desktop/retained_picture.h"

#include <QGuiApplication>
#include <QTest>
#include <algorithm>
#include <functional>

#include "chain/chain_program.h"
#include "desktop/plain_surface.h"
#include "session/session.h"
#include "tests/commands.h"
#include "view/frame_shapes.h"
#include "wobble/box_program.h"

using namespace elastica;
using elastica::testing::Give;
using elastica::testing::Tick;
using elastica::testing::TickAt;

namespace {

const QSize kPicture(708, 516);
const QColor kBackground(240, 240, 240);
const QColor kForeground(0, 0, 0);

// What a frame does to the program before its tick.
using Input = std::function<void(Program&, int tick)>;

// Runs a program through ticks twice over, once drawn whole on the plain
// surface and once as shapes on the retained picture, and compares the
// images after every tick. Returns how many frames painted nothing.
int CompareOver(Program& plainProgram, Program& shapesProgram, int ticks, const Input& input,
                qreal dpr, const std::function<void(RetainedPicture&, int)>& between = {}) {
  PlainSurface plain(kPicture, dpr, kBackground, kForeground);
  RetainedPicture picture;
  picture.Reset(kPicture, dpr, kBackground, kForeground);
  ShapeList frame;
  int unpainted = 0;
  for (int tick = 0; tick < ticks; ++tick) {
    input(plainProgram, tick);
    input(shapesProgram, tick);
    Tick(plainProgram, plain);
    Tick(shapesProgram, frame);
    if (between) between(picture, tick);
    if (picture.Show(frame.shapes()).empty()) ++unpainted;
    if (picture.image() != plain.image()) {
      qWarning("pictures differ after tick %d at a density of %g", tick + 1, dpr);
      return -1;
    }
  }
  return unpainted;
}

// A fling that carries masses across the walls and off the image.
void Fling(Program& p, int tick) {
  if (tick == 150) Give(p, MoveCommand(50, 450));
  if (tick == 151) Give(p, PressCommand(50, 450));
  if (tick > 151 && tick < 190) {
    Give(p, MoveCommand(float(50 + (tick - 151) * 17), float(450 - (tick - 151) * 13)));
  }
  if (tick == 190) Give(p, ReleaseCommand());
}

void LeftAlone(Program&, int) {}

}  // namespace

class RetainedPictureTest : public QObject {
  Q_OBJECT

 private slots:
  void aFlingAndASettleAtEveryDensity() {
    for (const qreal dpr : {1.0, 2.0, 1.5}) {
      BoxProgram plain, shapes;
      QVERIFY(CompareOver(plain, shapes, 400, Fling, dpr) >= 0);
      // The square settling in its corner, where it trembles ever after.
      BoxProgram settlingPlain, settlingShapes;
      QVERIFY(CompareOver(settlingPlain, settlingShapes, 3000, LeftAlone, dpr) >= 0);
    }
    // The scales a window shows its picture at when it is made larger or
    // smaller, in sixteenths (2.625: 1.3125 on a screen of density 2).
    for (const qreal scale : {1.3125, 0.5, 2.625}) {
      BoxProgram plain, shapes;
      QVERIFY(CompareOver(plain, shapes, 400, Fling, scale) >= 0);
    }
    BoxProgram settlingPlain, settlingShapes;
    QVERIFY(CompareOver(settlingPlain, settlingShapes, 3000, LeftAlone, 1.3125) >= 0);
  }

  // The chain swings as its window moves, and a chain left alone comes to
  // rest bit for bit (by tick 867): then its frames paint nothing.
  void aChainThatSwingsAndOneThatComesToRest() {
    ChainProgram plain, shapes;
    auto swing = [](Program& p, int tick) {
      Give(p, WindowCommand(float(150 * std::min(tick, 20)), 0));
    };
    QVERIFY(CompareOver(plain, shapes, 300, swing, 1.0) >= 0);
    ChainProgram restingPlain, restingShapes;
    const int unpainted = CompareOver(restingPlain, restingShapes, 1500, LeftAlone, 1.0);
    QVERIFY2(unpainted > 600, qPrintable(QString::number(unpainted)));
  }

  // A Reset with nothing new repaints nothing; a new size or density
  // repaints all.
  void aResizeOfNothingAndAResize() {
    BoxProgram plain, shapes;
    auto resize = [&](RetainedPicture& picture, int tick) {
      picture.Reset(kPicture, 1.0, kBackground, kForeground);
      if (tick == 100) {
        picture.Reset(QSize(600, 400), 1.0, kBackground, kForeground);
        picture.Reset(kPicture, 1.0, kBackground, kForeground);
      }
    };
    QVERIFY(CompareOver(plain, shapes, 200, Fling, 1.0, resize) >= 0);
  }

  // A circle that moves paints where it was and where it is, not all that
  // lies between; a frame like the last paints nothing.
  void paintsTheOldAndTheNewPlaceOnly() {
    RetainedPicture picture;
    picture.Reset(kPicture, 1.0, kBackground, kForeground);
    ShapeList frame;
    frame.Circle(100, 100, 10);
    QCOMPARE(picture.Show(frame.shapes()).size(), 1u);  // the whole picture, the first time
    QVERIFY(picture.Show(frame.shapes()).empty());
    frame.Clear();
    frame.Circle(400, 300, 10);
    const std::vector<QRect> painted = picture.Show(frame.shapes());
    // In tiles of 16 pixels about each place, none between them.
    const QRect was(80, 80, 40, 40), is(380, 280, 40, 40);
    bool wasPainted = false, isPainted = false;
    for (const QRect& area : painted) {
      QVERIFY(was.adjusted(-16, -16, 16, 16).contains(area) ||
              is.adjusted(-16, -16, 16, 16).contains(area));
      wasPainted = wasPainted || area.intersects(was);
      isPainted = isPainted || area.intersects(is);
    }
    QVERIFY(wasPainted &&
            isPainted);  // A shape that differs without changing a pixel (the same circle drawn
    // a second time, as a mass is for each spring): nothing for the screen.
    frame.Circle(400, 300, 10);
    QVERIFY(picture.Show(frame.shapes()).empty());
  }

  // With names, trails and arrows in their inks, over a fling and a
  // settle, a seek back and a take-over, in both programs: each ink's
  // shapes drawn over the earlier inks' as drawing them all again draws
  // them, the trails' shades under the scene.
  void shapesOfManyInksInTheirOrder() {
    for (const Scene scene : {Scene::Box, Scene::Chain}) {
      for (const int strobe : {0, 4}) {
        for (const qreal dpr : {1.0, 1.5}) {
          Session session(scene);
          session.Show({.names = true, .trails = true, .arrows = true}, false);
          session.SetTrailForm({.seconds = 2, .strobeEvery = strobe});
          RetainedPicture picture;
          picture.Reset(kPicture, dpr, kBackground, kForeground);
          for (int tick = 0; tick < 500; ++tick) {
            if (tick == 150) session.TakeFromUser(PressCommand(330, 380));
            if (tick > 150 && tick < 170) {
              session.TakeFromUser(
                  MoveCommand(float(330 - 7 * (tick - 150)), float(380 - 9 * (tick - 150))));
            }
            if (tick == 170) session.TakeFromUser(ReleaseCommand());
            if (scene == Scene::Chain && tick < 40)
              session.TakeFromUser(WindowCommand(float(100 * tick), 0));
            if (tick == 300) session.Seek(120);
            if (tick == 301) session.Pause(false);
            session.Tick();
            picture.Show(session.shapes());
            PlainSurface plain(kPicture, dpr, kBackground, kForeground);
            for (const Shape& shape : session.shapes()) {
              plain.SetInk(shape.ink);
              if (shape.kind == Shape::Kind::Circle) {
                plain.Circle(shape.a, shape.b, shape.c);
              } else {
                plain.Line(shape.a, shape.b, shape.c, shape.d);
              }
            }
            if (picture.image() != plain.image()) {
              QFAIL(qPrintable(
                  QStringLiteral("%1, strobe %2, density %3: pictures differ after tick %4")
                      .arg(QString::fromStdString(ProgramName(scene)))
                      .arg(strobe)
                      .arg(dpr)
                      .arg(tick)));
            }
          }
        }
      }
    }
  }

  void farAwayShapesBreakNothing() {
    RetainedPicture picture;
    picture.Reset(kPicture, 1.0, kBackground, kForeground);
    ShapeList frame;
    picture.Show(frame.shapes());
    const QImage blank = picture.image().copy();
    frame.Circle(3e38f, -3e38f, 10);
    frame.Line(-3e38f, 5, -1e30f, 7);
    QVERIFY(picture.Show(frame.shapes()).empty());
    QCOMPARE(picture.image(), blank);
    // A line from inside to very far away is drawn up to the border.
    frame.Line(354, 258, 3e38f, 258);
    picture.Show(frame.shapes());
    QVERIFY(qGray(picture.image().pixel(700, 258)) < 128);
    QVERIFY(qGray(picture.image().pixel(354, 200)) > 128);
  }
};

QTEST_MAIN(RetainedPictureTest)
#include "retained_picture_test.moc"
