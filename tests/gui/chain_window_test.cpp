// The chain program's window under the offscreen platform.
#include "apps/chain/chain_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <variant>

#include "chain/chain_program.h"
#include "chain/chain_scene.h"
#include "desktop/graph_view.h"
#include "desktop/spoken_notice.h"
#include "script/script_player.h"
#include "script/trace_script.h"
#include "session/graph_choice.h"
#include "session/picture_extras.h"
#include "tests/commands.h"
#include "tests/gui/picture_checks.h"

using elastica::ChainWindow;
using elastica::Vector3;

class ChainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void layoutAndLoad() {
    ChainWindow window;
    window.move(200, 100);
    window.Load();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.isVisible());
    QCOMPARE(window.objectName(), QStringLiteral("Form1"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Elastica 1"));
    QCOMPARE(window.size(), QSize(723, 564));  // the time bar's 32 pixels under the client area
    QCOMPARE(window.picture()->objectName(), QStringLiteral("Picture1"));
    QCOMPARE(window.picture()->geometry(), QRect(8, 8, 708, 516));
    // The picture is the form's one control; beside it the time bar below
    // the client area, and the notice that a screen reader hears, which
    // shows nothing.
    QCOMPARE(window.timeBar()->geometry(), QRect(0, 532, 723, 32));
    const QList<QWidget*> children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(children.size(), 3);
    QCOMPARE(std::count_if(children.begin(), children.end(),
                           [](const QWidget* child) {
                             return qobject_cast<const elastica::SpokenNotice*>(child) != nullptr &&
                                    child->size().isEmpty();
                           }),
             1);
    // The outer frame's position, in twips.
    QCOMPARE(window.program().windowPlace()->left, float(window.pos().x() * 15));
    QCOMPARE(window.program().windowPlace()->top, float(window.pos().y() * 15));
    QCOMPARE(window.program().world().Masses[elastica::kChainAnchor].Position,
             (Vector3{300, 200, 0}));
  }

  void movingTheWindowPushesTheChain() {
    ChainWindow window;
    window.move(200, 100);
    window.Load();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Tick();
    QCOMPARE(window.program().world().FramePush, (Vector3{0, 0, 0}));

    // 20 pixels right and 10 up: Left grows by 300 twips, Top falls by 150.
    window.move(window.pos() + QPoint(20, -10));
    QCoreApplication::processEvents();
    window.Tick();
    QCOMPARE(window.program().world().FramePush, (Vector3{-0.6f, 0.3f, 0}));
    window.Tick();
    QCOMPARE(window.program().world().FramePush, (Vector3{0, 0, 0}));
    QCOMPARE(window.program().world().Masses[0].Velocity.x, -0.6f);
  }

  void ctrlRStartsTheChainAgainWhereTheWindowStands() {
    ChainWindow window;
    window.move(200, 100);
    window.Load();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.move(window.pos() + QPoint(40, 0));
    QCoreApplication::processEvents();
    for (int i = 0; i < 10; ++i) window.Tick();
    QVERIFY(window.program().world().Masses[0].Velocity.x != 0.0f);

    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    elastica::ChainProgram fresh;
    elastica::testing::Give(
        fresh, elastica::StartCommand(float(window.pos().x() * 15), float(window.pos().y() * 15)));
    QVERIFY2(window.program().world() == fresh.world(), "the chain at rest, as built");
    QCOMPARE(window.program().windowPlace()->left, float(window.pos().x() * 15));
    window.Tick();
    QCOMPARE(window.program().world().FramePush, (Vector3{0, 0, 0}));
  }

  // The window's moves are recorded where a tick read them; played back,
  // they push the chain as they did, while the real window stays put.
  void aRecordingOfMovesReplaysInTheWindow() {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("moves.txt")).toStdString();
    {
      ChainWindow window;
      window.Record(elastica::testing::RecorderTo(path));
      window.move(200, 100);
      window.Load();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      for (int i = 0; i < 3; ++i) window.Tick();
      window.move(window.pos() + QPoint(20, 0));
      QCoreApplication::processEvents();
      for (int i = 0; i < 30; ++i) window.Tick();
      window.close();
    }
    const std::string text = elastica::testing::Contents(path);
    QVERIFY2(
        text.find("\nstart 3000 1500\ntick 3\nwindow 3300 1500\ntick 30\n") != std::string::npos,
        text.c_str());

    elastica::trace::ScriptResult recording =
        elastica::trace::ParseScript(text, elastica::Scene::Chain);
    QCOMPARE(recording.error, std::string());
    ChainWindow replay;
    replay.move(500, 300);
    replay.Replay(std::move(recording.script));
    replay.Load();
    const QPoint stands = replay.pos();
    int ticks = 0;
    for (; replay.Replaying() && ticks < 100; ++ticks) replay.Tick();
    QCOMPARE(ticks, 34);  // the recording's, and the first live one
    QCOMPARE(replay.picture()->notice(),
             QStringLiteral("The replay matched the recording at all 4 of its checks."));
    QCOMPARE(replay.pos(), stands);
    // Live again: the window's own place, with no push for the jump to it.
    QCOMPARE(replay.program().windowPlace()->left, float(stands.x() * 15));
    QCOMPARE(replay.program().world().FramePush, (Vector3{0, 0, 0}));
  }

  // A script that says nothing of where the window stood starts, in the
  // window as in the trace tool, with its window at 0 0: its expect lines,
  // reckoned so, hold wherever the real window stands.
  void aScriptWithoutStartReplaysAsInTheTool() {
    const std::string moves =
        "move 300 360\npress 300 360\nmove 320 360\ntick 5\nrelease\n"
        "window 1500 0\ntick 100\n";
    elastica::ChainProgram tool;
    elastica::NullSurface nowhere;
    elastica::testing::Give(tool, elastica::MoveCommand(300, 360));
    elastica::testing::Give(tool, elastica::PressCommand(300, 360));
    elastica::testing::Give(tool, elastica::MoveCommand(320, 360));
    for (int i = 0; i < 5; ++i) elastica::testing::Tick(tool, nowhere);
    elastica::testing::Give(tool, elastica::ReleaseCommand());
    for (int i = 0; i < 100; ++i) elastica::testing::TickAt(tool, nowhere, 1500, 0);
    std::string expect;
    for (elastica::SlotIndex slot = 0; slot < elastica::kFreeMasses; ++slot) {
      const auto bits = elastica::trace::PatternsOf(tool.world(), slot);
      char line[64];
      std::snprintf(line, sizeof line, "expect %d %08X %08X %08X %08X\n", int(slot),
                    unsigned(bits[0]), unsigned(bits[1]), unsigned(bits[2]), unsigned(bits[3]));
      expect += line;
    }
    elastica::trace::ScriptResult script =
        elastica::trace::ParseScript(moves + expect + "tick\n", elastica::Scene::Chain);
    QVERIFY(script.ok());
    ChainWindow replay;
    replay.move(500, 300);
    replay.Replay(std::move(script.script));
    replay.Load();
    QVERIFY(QTest::qWaitForWindowExposed(&replay));
    for (int ticks = 0; replay.Replaying() && ticks < 200; ++ticks) replay.Tick();
    QCOMPARE(replay.picture()->notice(),
             QStringLiteral("The replay matched the recording at all 4 of its checks."));
  }

  void drawsTheChainAndNoWalls() {
    ChainWindow window;
    window.Load();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Tick();
    const QImage& image = window.picture()->image();
    const qreal dpr = window.picture()->devicePixelRatioF();
    using elastica::testing::InkNear;
    QVERIFY(InkNear(image, dpr, QPointF(310, 200)));  // the anchor's circle
    QVERIFY(InkNear(image, dpr, QPointF(300, 220)));  // spring 0's line
    QVERIFY(!InkNear(image, dpr, QPointF(350, 0)));   // no top wall
    QVERIFY(!InkNear(image, dpr, QPointF(0, 250)));   // no left wall
  }

  // The names, trails and arrows of a chain swung by its window: after a
  // seek and steps back, to the pixel what playing there shows, the anchor
  // on its mount and the floor's line where gravity's energy counts from.
  void trailsAfterASeekAreThePixelsOfPlayingThere() {
    const std::string text = "tick 20\nwindow 1500 0\ntick 30\nwindow 0 0\ntick 300\n";
    const elastica::PictureExtras all{.names = true, .trails = true, .arrows = true};
    ChainWindow played;
    played.ShowOver(all);
    played.Replay(elastica::trace::ParseScript(text, elastica::Scene::Chain).script);
    played.Load();
    QVERIFY(QTest::qWaitForWindowExposed(&played));
    while (played.Ticks() < 150) played.Tick();
    played.Pause();
    played.Tick();
    const QImage there = played.picture()->image().copy();

    ChainWindow sought;
    sought.ShowOver(all);
    sought.Replay(elastica::trace::ParseScript(text, elastica::Scene::Chain).script);
    sought.SeekTo(200);
    sought.Load();
    QVERIFY(QTest::qWaitForWindowExposed(&sought));
    sought.picture()->setFocus();
    // Shown as each key steps back, before the next tick.
    for (int i = 0; i < 50; ++i) QTest::keyClick(sought.picture(), Qt::Key_Comma);
    QCOMPARE(sought.Ticks(), std::uint64_t(150));
    QVERIFY2(sought.picture()->image() == there, "the pixels of playing there");
    const qreal dpr = sought.picture()->devicePixelRatioF();
    using elastica::testing::InkNear;
    QVERIFY(InkNear(there, dpr, QPointF(3, 500)));  // the floor's line, dashed
    QVERIFY(!InkNear(there, dpr, QPointF(9, 500)));
  }

  void aDragOnThePictureMovesAFreeMass() {
    ChainWindow window;
    window.Load();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    using elastica::testing::SendMouse;
    QWidget* picture = window.picture();
    SendMouse(picture, QEvent::MouseMove, QPointF(300, 240), Qt::NoButton);
    SendMouse(picture, QEvent::MouseButtonPress, QPointF(300, 240), Qt::LeftButton);
    SendMouse(picture, QEvent::MouseMove, QPointF(340.5, 240), Qt::NoButton);
    window.Tick();
    QCOMPARE(window.program().world().Masses[3].Position, (Vector3{340, 240, 0}));
    SendMouse(picture, QEvent::MouseButtonRelease, QPointF(340, 240), Qt::LeftButton);
    QVERIFY(!window.program().drag().Dragging);
  }

  // --graph m4.x:m4.vx: the chain's lowest mass in a phase plot beside the
  // window, zoomed in by a key, two marks a tick apart read in words, and a
  // click on a point of its curve going to a tick drawn there, paused.
  void aPhasePlotOfTheChainZoomsMarksAndGoesToAPoint() {
    ChainWindow window;
    window.Load();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.ShowGraph(std::get<elastica::GraphChoice>(
        elastica::ReadGraphChoice("m4.x:m4.vx", window.program().stepForm())));
    window.ShowGraphView(true);
    // A move of the window swings the chain.
    window.Tick();
    window.move(window.pos() + QPoint(60, 0));
    QCoreApplication::processEvents();
    for (int i = 0; i < 300; ++i) window.Tick();
    elastica::GraphView* view = window.graphView();
    QVERIFY(view != nullptr && view->isVisible());
    auto* plot = view->findChild<elastica::GraphPlot*>();
    QVERIFY2(plot->accessibleDescription().startsWith(QStringLiteral("m4.vx against m4.x: ")),
             qPrintable(plot->accessibleDescription()));
    plot->setFocus();
    QTest::keyClick(plot, Qt::Key_Plus);
    QCOMPARE(view->findChild<QComboBox*>(QStringLiteral("GraphSpan"))->currentText(),
             QStringLiteral("5 s"));
    QTest::keyClick(plot, Qt::Key_Left);
    QTest::keyClick(plot, Qt::Key_A);
    QTest::keyClick(plot, Qt::Key_Right);
    QTest::keyClick(plot, Qt::Key_B);
    const QString marks = view->findChild<QLabel*>(QStringLiteral("GraphMarks"))->text();
    QVERIFY2(marks.contains(QStringLiteral(": 0.02 s, 1 tick apart:\nm4.vx ")), qPrintable(marks));
    const elastica::GraphLayout laid = plot->laidOut();
    const elastica::PlotPoint point = laid.lines[0].at(laid.lines[0].size() / 2);
    QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(point.x, point.y));
    const auto* slider = window.findChild<QSlider*>(QStringLiteral("Timeline"));
    QCOMPARE(laid.lines[0].at(std::size_t(slider->value()) - laid.first), point);
  }
};

QTEST_MAIN(ChainWindowTest)
#include "chain_window_test.moc"
