// The box program's window under the offscreen platform.
#include "apps/wobble/box_window.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "core/world.h"
#include "desktop/moment_slider.h"
#include "script/trace_script.h"
#include "tests/gui/picture_checks.h"
#include "view/null_surface.h"
#include "wobble/box_program.h"

using elastica::BoxWindow;
using elastica::SlotIndex;

class BoxWindowTest : public QObject {
  Q_OBJECT

 private:
  template <typename T>
  static T* Child(const QWidget& window, const char* name) {
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) qFatal("no control named %s", name);
    return child;
  }

  static void Show(BoxWindow& window) {
    window.Load();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }

  static void Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

 private slots:
  void controlsAreLaidOutAsDesigned() {
    BoxWindow window;
    Show(window);
    QCOMPARE(window.objectName(), QStringLiteral("Form1"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Elastica 1"));
    // The client area as designed, and the time bar's 32 pixels under it.
    QCOMPARE(window.size(), QSize(722, 562));
    QCOMPARE(window.timeBar()->geometry(), QRect(0, 530, 722, 32));

    struct Control {
      const char* name;
      const char* parent;
      QRect geometry;
      QString caption;
    };
    const Control controls[] = {
        {"Picture1", "Form1", {8, 8, 708, 516}, {}},
        {"Command1", "Picture1", {640, 496, 65, 17}, "Options"},
        {"Frame1", "Picture1", {536, 336, 169, 161}, "Options"},
        {"Text1", "Frame1", {56, 16, 105, 19}, "1"},
        {"Text2", "Frame1", {56, 32, 105, 19}, "0.7"},
        {"Text3", "Frame1", {56, 48, 105, 19}, "0.8"},
        {"Text4", "Frame1", {56, 64, 105, 19}, "0.2"},
        {"Text5", "Frame1", {56, 80, 105, 19}, "0.3"},
        {"Text6", "Frame1", {56, 96, 105, 19}, "0.1"},
        {"Command2", "Frame1", {32, 128, 105, 17}, "Set"},
    };
    for (const Control& c : controls) {
      QWidget* w = Child<QWidget>(window, c.name);
      QCOMPARE(w->parentWidget()->objectName(), QString::fromLatin1(c.parent));
      QCOMPARE(w->geometry(), c.geometry);
      QString caption;
      if (auto* button = qobject_cast<QPushButton*>(w)) caption = button->text();
      if (auto* group = qobject_cast<QGroupBox*>(w)) caption = group->title();
      if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        caption = edit->text();
        // The text must fit inside the box.
        QVERIFY(edit->fontMetrics().horizontalAdvance(caption) < w->width() - 4);
        QVERIFY(edit->fontMetrics().height() <= w->height() - 2);
      }
      QCOMPARE(caption, c.caption);
    }
    QVERIFY(!Child<QGroupBox>(window, "Frame1")->isVisible());

    const QList<QLabel*> labels = window.findChildren<QLabel*>(QStringLiteral("Label1"));
    QCOMPARE(labels.size(), 6);
    const char* texts[] = {"Weight:", "Friction:", "Bounce:", "Damping:", "Spring K:", "Gravity:"};
    for (QLabel* label : labels) {
      const int i = label->property("index").toInt();
      QCOMPARE(label->text(), QString::fromLatin1(texts[i]));
      QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("Frame1"));
      QCOMPARE(label->geometry(), QRect(8, 16 + 16 * i, 73, 17));
      // Readable to the left of its box, which overlaps the label's far end
      // (the box's text starts a few pixels inside its border at 56).
      QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= 56 + 2 - 8,
               qPrintable(label->text()));
    }
    for (const char* button : {"Command1", "Command2"}) {
      auto* b = Child<QPushButton>(window, button);
      QVERIFY(b->fontMetrics().horizontalAdvance(b->text()) < b->width() - 8);
      QVERIFY(b->fontMetrics().height() <= b->height());
    }
  }

  void focusMovesInTheDesignedOrder() {
    BoxWindow window;
    Show(window);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(Child<QPushButton>(window, "Command1"), Qt::LeftButton);
    Child<QWidget>(window, "Picture1")->setFocus();
    // The time bar's controls come last.
    const char* order[] = {"Picture1", "Command1", "Text1",        "Text2",    "Text3", "Text4",
                           "Text5",    "Text6",    "Command2",     "StepBack", "Pause", "StepOn",
                           "Speed",    "Timeline", "EnergyButton", "Picture1"};
    for (const char* name : order) {
      QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
      Tab();
    }
    // With the panel hidden, its controls are skipped.
    QTest::mouseClick(Child<QPushButton>(window, "Command1"), Qt::LeftButton);
    Child<QWidget>(window, "Picture1")->setFocus();
    Tab();
    Tab();
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("StepBack"));
  }

  void optionsTogglesThePanelAndKeepsTypedTexts() {
    BoxWindow window;
    Show(window);
    auto* frame = Child<QGroupBox>(window, "Frame1");
    auto* options = Child<QPushButton>(window, "Command1");
    QTest::mouseClick(options, Qt::LeftButton);
    QVERIFY(frame->isVisible());
    auto* weight = Child<QLineEdit>(window, "Text1");
    weight->selectAll();
    QTest::keyClicks(weight, "2.5kg");
    QTest::mouseClick(options, Qt::LeftButton);
    QVERIFY(!frame->isVisible());
    QTest::mouseClick(options, Qt::LeftButton);
    QCOMPARE(weight->text(), QStringLiteral("2.5kg"));
    QVERIFY2(window.program().world().WorldParams.Weight == 1.0f, "nothing applies before Set");
  }

  void setAppliesTheBoxesLeniently() {
    BoxWindow window;
    Show(window);
    QTest::mouseClick(Child<QPushButton>(window, "Command1"), Qt::LeftButton);
    QCOMPARE(window.program().world().Springs[0].Stiffness, 0.2f);
    QTest::mouseClick(Child<QPushButton>(window, "Command2"), Qt::LeftButton);
    for (SlotIndex s = 0; s < 6; ++s) QCOMPARE(window.program().world().Springs[s].Stiffness, 0.3f);

    auto* weight = Child<QLineEdit>(window, "Text1");
    weight->selectAll();
    QTest::keyClicks(weight, "2.5kg");
    auto* friction = Child<QLineEdit>(window, "Text2");
    friction->selectAll();
    QTest::keyClicks(friction, "0,5");
    QTest::mouseClick(Child<QPushButton>(window, "Command2"), Qt::LeftButton);
    QCOMPARE(window.program().world().WorldParams.Weight, 2.5f);
    QCOMPARE(window.program().world().Masses[0].Mass, 2.5f);
    QCOMPARE(window.program().world().WorldParams.Friction, 0.0f);
    // After Set, a box whose text is not all a number says what it was read
    // as, in the box and to a screen reader; typing again takes that away.
    window.Tick();
    const auto readAs = [&window](int box) {
      auto* label = window.findChild<QLabel*>(QStringLiteral("ReadAs%1").arg(box));
      return label != nullptr && label->isVisible() ? label->text() : QString();
    };
    QCOMPARE(readAs(1), QStringLiteral("read as 2.5"));
    QCOMPARE(readAs(2), QStringLiteral("read as 0"));
    QCOMPARE(friction->accessibleDescription(), QStringLiteral("read as 0"));
    QCOMPARE(readAs(3), QString());
    QVERIFY(friction->textMargins().right() >= Child<QLabel>(window, "ReadAs2")->width());
    QTest::keyClicks(friction, "1");
    window.Tick();
    QCOMPARE(readAs(2), QString());
    QCOMPARE(friction->accessibleDescription(), QString());
  }

  // A screen reader says each box's label, and the keyboard alone can do
  // what the mouse does: Return presses a focused button, and Return in a
  // box presses Set.
  void everyControlHasANameAndReturnPresses() {
    BoxWindow window;
    Show(window);
    const char* const names[] = {"Weight", "Friction", "Bounce", "Damping", "Spring K", "Gravity"};
    for (int i = 0; i < 6; ++i) {
      auto* box = Child<QLineEdit>(window, qPrintable(QStringLiteral("Text%1").arg(i + 1)));
      QCOMPARE(box->accessibleName(), QString::fromLatin1(names[i]));
    }
    for (QLabel* label : window.findChildren<QLabel*>(QStringLiteral("Label1"))) {
      QVERIFY2(label->buddy() != nullptr, qPrintable(label->text()));
    }
    QCOMPARE(window.picture()->accessibleName(), QStringLiteral("Picture"));
    QVERIFY(window.picture()->accessibleDescription().contains(QStringLiteral("drag")));

    auto* options = Child<QPushButton>(window, "Command1");
    options->setFocus();
    QTest::keyClick(options, Qt::Key_Return);
    QVERIFY2(Child<QGroupBox>(window, "Frame1")->isVisible(), "Return on Options opens the panel");
    auto* weight = Child<QLineEdit>(window, "Text1");
    weight->setFocus();
    weight->selectAll();
    QTest::keyClicks(weight, "3");
    QTest::keyClick(weight, Qt::Key_Return);
    QCOMPARE(window.program().world().WorldParams.Weight, 3.0f);
    auto* set = Child<QPushButton>(window, "Command2");
    weight->selectAll();
    QTest::keyClicks(weight, "4");
    set->setFocus();
    QTest::keyClick(set, Qt::Key_Enter);
    QCOMPARE(window.program().world().WorldParams.Weight, 4.0f);
  }

  void ctrlRStartsTheSceneAgain() {
    BoxWindow window;
    Show(window);
    QTest::mouseClick(Child<QPushButton>(window, "Command1"), Qt::LeftButton);
    auto* gravity = Child<QLineEdit>(window, "Text6");
    gravity->selectAll();
    QTest::keyClicks(gravity, "-1e-1");
    QTest::mouseClick(Child<QPushButton>(window, "Command2"), Qt::LeftButton);
    QCOMPARE(window.program().world().WorldParams.Gravity, -0.1f);
    for (int i = 0; i < 20; ++i) window.Tick();

    gravity->setFocus();
    QTest::keyClick(gravity, Qt::Key_R, Qt::ControlModifier);
    const elastica::BoxProgram fresh;
    QVERIFY2(window.program().world() == fresh.world(), "the world as at start-up");
    QCOMPARE(gravity->text(), QStringLiteral("0.1"));
    QCOMPARE(window.texts().OptionText(5), std::string("0.1"));
    QVERIFY2(Child<QGroupBox>(window, "Frame1")->isVisible(), "the panel stays as it was");
  }

  // What the window records is what its program received, fractions
  // included; played back in a window of its own, it leaves the world as it
  // was at the close, with the user's pointer waiting until the end.
  void aRecordingReplaysInTheWindow() {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("fling.txt")).toStdString();
    {
      BoxWindow window;
      window.Record(elastica::testing::RecorderTo(path));
      window.Load();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      using elastica::testing::SendMouse;
      QWidget* picture = window.picture();
      for (int i = 0; i < 5; ++i) window.Tick();
      SendMouse(picture, QEvent::MouseButtonPress, QPointF(101.25, 101.5), Qt::LeftButton);
      SendMouse(picture, QEvent::MouseMove, QPointF(140.75, 80), Qt::NoButton);
      for (int i = 0; i < 3; ++i) window.Tick();
      SendMouse(picture, QEvent::MouseButtonRelease, QPointF(140.75, 80), Qt::LeftButton);
      auto* gravity = Child<QLineEdit>(window, "Text6");
      gravity->setText(QStringLiteral("0.05"));
      QTest::mouseClick(Child<QPushButton>(window, "Command2"), Qt::LeftButton);
      for (int i = 0; i < 20; ++i) window.Tick();
      window.close();  // the recording's end: expect lines for the world now
    }
    const std::string text = elastica::testing::Contents(path);
    QVERIFY2(
        text.find("\npress 101.25 101.5\nmove 140.75 80\ntick 3\nrelease\n") != std::string::npos,
        text.c_str());
    QVERIFY(text.find("\ntype 6 0.05\nset\n") != std::string::npos);

    elastica::trace::ScriptResult recording =
        elastica::trace::ParseScript(text, elastica::Scene::Box);
    QCOMPARE(recording.error, std::string());
    BoxWindow replay;
    replay.Replay(std::move(recording.script));
    replay.Load();
    QVERIFY(Child<QLineEdit>(replay, "Text6")->isReadOnly());
    int ticks = 0;
    for (; replay.Replaying() && ticks < 100; ++ticks) {
      // A press of the user's own on the way: it waits.
      if (ticks == 2) {
        elastica::testing::SendMouse(replay.picture(), QEvent::MouseButtonPress, QPointF(600, 50),
                                     Qt::LeftButton);
      }
      replay.Tick();
    }
    QCOMPARE(ticks, 29);  // the last tick of the recording, and the first live one
    QVERIFY(!replay.program().drag().Dragging);
    QCOMPARE(Child<QLineEdit>(replay, "Text6")->text(), QStringLiteral("0.05"));
    QVERIFY(!Child<QLineEdit>(replay, "Text6")->isReadOnly());
    QCOMPARE(replay.picture()->notice(),
             QStringLiteral("The replay matched the recording at all 4 of its checks."));
    const elastica::BoxProgram expected;
    QVERIFY2(replay.program().world() != expected.world(), "the replay moved the world");

    // Paused, a replay's boxes take typing, which takes it over there.
    elastica::trace::ScriptResult again = elastica::trace::ParseScript(text, elastica::Scene::Box);
    BoxWindow paused;
    paused.Replay(std::move(again.script));
    paused.Pause();
    paused.SeekTo(10);
    paused.Load();
    paused.Tick();
    auto* box = Child<QLineEdit>(paused, "Text6");
    QVERIFY(!box->isReadOnly());
    box->setText(QStringLiteral("0.2"));
    QVERIFY(!paused.Replaying());
    QCOMPARE(paused.texts().OptionText(5), std::string("0.2"));
  }

  // The keyboard alone holds the picture: Tab to it, 3, Space, the arrows,
  // Space; what it records replays to the bit, under either rules.
  void theKeyboardHoldsAndFlingsAMass() {
    for (const bool natural : {false, true}) {
      QTemporaryDir dir;
      const std::string path = dir.filePath(QStringLiteral("keys.txt")).toStdString();
      {
        BoxWindow window;
        window.Record(elastica::testing::RecorderTo(path));
        if (natural) window.UseNaturalDrag();
        Show(window);
        for (int i = 0; i < 40; ++i) window.Tick();
        window.picture()->clearFocus();
        window.setFocus();
        QTest::keyClick(&window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.picture());
        QVERIFY2(window.picture()->ShowsKeyboardFocus(), "the focus shows");
        QWidget* picture = window.picture();
        QTest::keyClick(picture, Qt::Key_3);
        const elastica::Vector3 mass = window.program().world().Masses[2].Position;
        QTest::keyClick(picture, Qt::Key_Space);
        QVERIFY(window.program().drag().Dragging);
        QTest::keyClick(picture, Qt::Key_Right);
        window.Tick();
        QTest::keyClick(picture, Qt::Key_Right, Qt::ShiftModifier);
        window.Tick();
        QCOMPARE(window.program().world().Masses[2].Position.x, float(std::lround(mass.x + 20)));
        QTest::keyClick(picture, Qt::Key_Up);
        window.Tick();
        QTest::keyClick(picture, Qt::Key_Space);
        QVERIFY(!window.program().drag().Dragging);
        for (int i = 0; i < 5; ++i) window.Tick();
        window.close();
      }
      const std::string text = elastica::testing::Contents(path);
      QVERIFY2(text.find("\npress ") != std::string::npos, text.c_str());
      QVERIFY2(text.find("\nrelease\n") != std::string::npos, text.c_str());
      QCOMPARE(text.find("\ndrag natural\n") != std::string::npos, natural);
      elastica::trace::ScriptResult recording =
          elastica::trace::ParseScript(text, elastica::Scene::Box);
      QCOMPARE(recording.error, std::string());
      BoxWindow replay;
      replay.Replay(std::move(recording.script));
      replay.Load();
      for (int ticks = 0; replay.Replaying() && ticks < 200; ++ticks) replay.Tick();
      QCOMPARE(replay.picture()->notice(),
               QStringLiteral("The replay matched the recording at all 4 of its checks."));
    }
  }

  // Keys in a box over the picture stay the box's: Return presses Set and
  // nothing else, Up and Down move no pointer of the picture's, and the
  // picture shows no focus while the caret is in the box.
  void keysInABoxAreNotThePictures() {
    BoxWindow window;
    Show(window);
    window.Tick();
    QWidget* picture = window.picture();
    picture->setFocus(Qt::TabFocusReason);
    QTest::keyClick(picture, Qt::Key_2);
    const std::optional<QPointF> mark = window.picture()->KeyboardCross();
    QVERIFY(mark.has_value());
    QTest::keyClick(Child<QPushButton>(window, "Command1"), Qt::Key_Return);
    auto* weight = Child<QLineEdit>(window, "Text1");
    weight->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(weight, "3");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Up, Qt::Key_Down, Qt::Key_Enter}) {
      QTest::keyClick(weight, key);
      QCOMPARE(QApplication::focusWidget(), weight);
      QVERIFY2(!window.picture()->ShowsKeyboardFocus(), "one focus, one mark");
      QVERIFY2(!window.program().drag().Dragging, "no press of the keyboard's pointer");
      QCOMPARE(window.picture()->KeyboardCross(), mark);
    }
    QCOMPARE(window.program().world().WorldParams.Weight, 3.0f);
  }

  // The mass held is ringed on the screen, wherever the pointer is: under
  // the classic rules a press away from every mass holds the first one.
  void theHeldMassIsRinged() {
    BoxWindow window;
    Show(window);
    for (int i = 0; i < 3; ++i) window.Tick();
    QVERIFY(window.picture()->HeldRingArea().isEmpty());
    QWidget* picture = window.picture();
    elastica::testing::SendMouse(picture, QEvent::MouseButtonPress, QPointF(600, 300),
                                 Qt::LeftButton);
    window.Tick();
    const elastica::Vector3 held =
        window.program().world().Masses[window.program().drag().DragIndex].Position;
    QCOMPARE(window.picture()->HeldRingArea().center(), QPoint(int(held.x), int(held.y)));
    const QImage shown = elastica::testing::Shown(*window.picture());
    const qreal dpr = window.picture()->devicePixelRatioF();
    const QPoint onRing = (QPointF(held.x + 14, held.y) * dpr).toPoint();
    const QColor ring = shown.pixelColor(onRing);
    const QColor highlight = window.picture()->palette().color(QPalette::Highlight);
    QVERIFY2(std::abs(ring.hue() - highlight.hue()) < 20 && ring.saturation() > 60,
             qPrintable(ring.name()));
    elastica::testing::SendMouse(picture, QEvent::MouseButtonRelease, QPointF(600, 300),
                                 Qt::LeftButton);
    window.Tick();
    QVERIFY(window.picture()->HeldRingArea().isEmpty());
  }

  // The picture, with the controls over it, fills a window made larger or
  // smaller above the time bar, keeping its shape, in steps of a sixteenth;
  // a press where the picture shows its pixel N is N; at the designed size
  // all is as designed. The time bar's words never shrink below their
  // designed size, and in a narrow window its slider takes a row of its own.
  void thePictureFillsTheWindow() {
    BoxWindow window;
    Show(window);
    auto* options = Child<QPushButton>(window, "Command1");
    const QRect designedOptions = options->geometry();
    const QRect designedPicture = window.picture()->geometry();
    const struct {
      QSize window;
      qreal scale;
      int rows;
    } cases[] = {{{1300, 750}, 1.3125, 1}, {{400, 300}, 0.4375, 2}, {{722, 1000}, 1.0, 1}};
    auto* slider = Child<QSlider>(window, "Timeline");
    auto* pause = Child<QPushButton>(window, "Pause");
    const int designedText = pause->fontMetrics().height();
    for (const auto& c : cases) {
      window.resize(c.window);
      QCoreApplication::processEvents();
      window.Tick();
      QCOMPARE(window.picture()->scale(), c.scale);
      const QRect picture = window.picture()->geometry();
      QVERIFY2(window.rect().contains(picture), qPrintable(QStringLiteral("%1").arg(c.scale)));
      QCOMPARE(picture.size(), (QSizeF(708, 516) * c.scale).toSize());
      // Centred, as the designed client area has it (a pixel more margin on
      // its left than its right), with the time bar under it.
      const QRect bar = window.timeBar()->geometry();
      QVERIFY(std::abs(picture.center().x() - window.rect().center().x()) <= 2);
      QVERIFY(std::abs(picture.center().y() + bar.height() / 2 - window.rect().center().y()) <= 2);
      QVERIFY(std::abs(bar.top() - (picture.bottom() + 1 + 6 * c.scale)) <= 1);
      QCOMPARE(bar.height(), qRound(32 * std::max<qreal>(1, c.scale)) * c.rows);
      QVERIFY(bar.bottom() <= window.rect().bottom());
      QVERIFY(pause->fontMetrics().height() >= designedText);
      QVERIFY2(slider->width() >= 88, qPrintable(QString::number(slider->width())));
      QCOMPARE(slider->geometry().top() > pause->geometry().bottom(), c.rows == 2);
      // The controls over the picture scale with it, but never below their
      // designed size: then they keep to its bottom-right corner.
      const QRect scaled = QRectF(QPointF(designedOptions.topLeft()) * c.scale,
                                  QSizeF(designedOptions.size()) * c.scale)
                               .toRect();
      if (c.scale >= 1) {
        QCOMPARE(options->geometry(), scaled);
      } else {
        QCOMPARE(options->size(), designedOptions.size());
        QVERIFY((options->geometry().bottomRight() - scaled.bottomRight()).manhattanLength() <= 6);
        QVERIFY(QRect(QPoint(), picture.size()).contains(options->geometry()));
        QVERIFY(options->fontInfo().pixelSize() >= 10);
      }
      for (const QPointF at : {QPointF(101, 101), QPointF(300.5, 200.25), QPointF(707, 515)}) {
        elastica::testing::SendMouse(window.picture(), QEvent::MouseButtonPress, at * c.scale,
                                     Qt::LeftButton);
        QCOMPARE(window.program().drag().PointerPos.x, float(at.x()));
        QCOMPARE(window.program().drag().PointerPos.y, float(at.y()));
        elastica::testing::SendMouse(window.picture(), QEvent::MouseButtonRelease, at * c.scale,
                                     Qt::LeftButton);
      }
      const qreal dpr = window.picture()->devicePixelRatioF();
      const QImage& image = window.picture()->image();
      QCOMPARE(image.size(), (QSizeF(708, 516) * dpr * c.scale).toSize());
      // The screen shows the scaled picture's pixels, away from the button
      // and the notice's band (the classic fling is named), which in a small
      // picture keeps its designed size, in two lines.
      window.Tick();
      const QImage shown = elastica::testing::Shown(*window.picture());
      QRect area = QRectF(QPointF(0, 45 * std::max<qreal>(1, c.scale)) * dpr,
                          QSizeF(600, 405) * dpr * c.scale)
                       .toRect()
                       .intersected(shown.rect());
      area.setBottom(std::min(area.bottom(), int(options->geometry().top() * dpr) - 1));
      QImage expected = image.copy(area);
      expected.setDevicePixelRatio(shown.devicePixelRatio());  // the same pixels
      QCOMPARE(shown.copy(area), expected);
    }
    window.resize(722, 562);
    QCoreApplication::processEvents();
    QCOMPARE(window.picture()->scale(), 1.0);
    QCOMPARE(window.picture()->geometry(), designedPicture);
    QCOMPARE(options->geometry(), designedOptions);
  }

  // The time keys on the picture, and the time bar: a pause, steps both
  // ways, the first and last tick, the slider, and new input at an earlier
  // tick taking over there.
  void theTimeBarAndKeysGoThroughTime() {
    BoxWindow window;
    Show(window);
    for (int i = 0; i < 100; ++i) window.Tick();
    QWidget* picture = window.picture();
    picture->setFocus();
    QTest::keyClick(picture, Qt::Key_P);
    QVERIFY(window.Paused());
    for (int i = 0; i < 5; ++i) QTest::keyClick(picture, Qt::Key_Comma);
    QTest::keyClick(picture, Qt::Key_Period);
    auto* shown = Child<QLabel>(window, "TimeShown");
    QCOMPARE(shown->text(), QStringLiteral("1.50 s, tick 96 of 100"));
    QTest::keyClick(picture, Qt::Key_Home);
    QCOMPARE(shown->text(), QStringLiteral("0.00 s, tick 0 of 100"));
    auto* slider = Child<QSlider>(window, "Timeline");
    slider->setValue(40);
    QCOMPARE(shown->text(), QStringLiteral("0.63 s, tick 40 of 100"));
    QCOMPARE(slider->accessibleDescription(), shown->text());
    // A press takes over at tick 40.
    elastica::testing::SendMouse(picture, QEvent::MouseButtonPress, QPointF(300, 300),
                                 Qt::LeftButton);
    elastica::testing::SendMouse(picture, QEvent::MouseButtonRelease, QPointF(300, 300),
                                 Qt::LeftButton);
    window.Tick();
    QCOMPARE(shown->text(), QStringLiteral("0.63 s, tick 40 of 40"));
    QTest::mouseClick(Child<QPushButton>(window, "Pause"), Qt::LeftButton);
    QVERIFY(!window.Paused());
    QTest::keyClick(picture, Qt::Key_Greater);
    QCOMPARE(Child<QComboBox>(window, "Speed")->currentText(), QStringLiteral("2×"));
  }

  // ] goes to the first contact of a replay found ahead, paused on its
  // tick with the program as playing there leaves it; the slider's menu
  // lists the moments and pauses at one; S times the steps.
  void theMomentsAreGoneToPausedAtAndTimed() {
    elastica::trace::ScriptResult script =
        elastica::trace::ParseScript("tick 300\n", elastica::Scene::Box);
    BoxWindow replay;
    replay.Replay(std::move(script.script));
    Show(replay);
    QWidget* picture = replay.picture();
    picture->setFocus();
    QTest::keyClick(picture, Qt::Key_BracketRight);
    QVERIFY(replay.Paused());
    QCOMPARE(Child<QLabel>(replay, "TimeShown")->text(), QStringLiteral("1.39 s, tick 89 of 300"));
    elastica::BoxProgram played;
    elastica::NullSurface none;
    for (int i = 0; i < 89; ++i) played.Take(elastica::TickCommand(), none);
    QVERIFY2(replay.program().world() == played.world(), "bit for bit the tick played to");
    const QString strike = QStringLiteral("Mass 2 meets the floor at tick 89, 1.39 s.");
    replay.Tick();
    QVERIFY2(replay.picture()->notice().startsWith(strike), qPrintable(replay.picture()->notice()));
    for (int i = 0; i < 64; ++i) replay.Tick();
    QVERIFY(picture->accessibleDescription().contains(strike));

    auto* slider = Child<QSlider>(replay, "Timeline");
    emit slider->customContextMenuRequested(QPoint(2, 2));
    auto* menu = Child<QMenu>(replay, "Moments");
    QAction* later = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->text() == QStringLiteral("Mass 4 meets the floor at tick 149, 2.33 s.")) {
        later = action;
      }
    }
    QVERIFY(later != nullptr);
    later->trigger();
    menu->close();
    QCOMPARE(Child<QLabel>(replay, "TimeShown")->text(), QStringLiteral("2.33 s, tick 149 of 300"));
    // Paused, a wider window moves the marks with the slider's groove.
    auto* marked = dynamic_cast<elastica::MomentSlider*>(slider);
    QVERIFY(marked != nullptr);
    const std::vector<int> before = marked->marks();
    QVERIFY(!before.empty());
    replay.resize(replay.width() + 300, replay.height());
    QVERIFY(QTest::qWaitFor([&] { return marked->marks() != before; }));
    QVERIFY(marked->marks().back() > before.back());

    BoxWindow live;
    Show(live);
    emit Child<QSlider>(live, "Timeline")->customContextMenuRequested(QPoint(2, 2));
    auto* liveMenu = Child<QMenu>(live, "Moments");
    QMenu* pauseAt = nullptr;
    for (QAction* action : liveMenu->actions()) {
      if (action->menu() != nullptr) pauseAt = action->menu();
    }
    QVERIFY(pauseAt != nullptr);
    pauseAt->actions().at(1)->trigger();  // a contact
    liveMenu->close();
    Child<QComboBox>(live, "Speed")->setCurrentIndex(5);
    emit Child<QComboBox>(live, "Speed")->activated(5);
    for (int call = 0; call < 100 && !live.Paused(); ++call) live.Tick();
    QCOMPARE(Child<QLabel>(live, "TimeShown")->text(), QStringLiteral("1.39 s, tick 89 of 89"));

    live.picture()->setFocus();
    QTest::keyClick(live.picture(), Qt::Key_S);
    for (int i = 0; i < 90; ++i) QTest::keyClick(live.picture(), Qt::Key_Period);
    live.Tick();
    QVERIFY2(live.picture()->notice().endsWith(QStringLiteral("Stopwatch: 1.406 s, 90 ticks.")),
             qPrintable(live.picture()->notice()));
  }

  // Names, trails and arrows: after a seek and steps back the picture is,
  // to the pixel, what playing to that tick shows; the menu key on the
  // picture opens what is shown, and L, T and A choose it.
  void trailsAfterASeekAreThePixelsOfPlayingThere() {
    const std::string text = "tick 100\npress 330 380\nmove 300 300\ntick 10\nrelease\ntick 300\n";
    const elastica::PictureExtras all{.names = true, .trails = true, .arrows = true};
    BoxWindow played;
    played.ShowOver(all);
    played.Replay(elastica::trace::ParseScript(text, elastica::Scene::Box).script);
    Show(played);
    while (played.Ticks() < 200) played.Tick();
    played.Pause();
    played.Tick();
    const QImage there = played.picture()->image().copy();

    BoxWindow sought;
    sought.ShowOver(all);
    sought.Replay(elastica::trace::ParseScript(text, elastica::Scene::Box).script);
    sought.SeekTo(290);
    Show(sought);
    sought.picture()->setFocus();
    // Shown as each key steps back, before the next tick.
    for (int i = 0; i < 90; ++i) QTest::keyClick(sought.picture(), Qt::Key_Comma);
    QCOMPARE(sought.Ticks(), std::uint64_t(200));
    QVERIFY2(sought.picture()->image() == there, "the pixels of playing there");

    // Each key hides its own; with none left, the scene's own picture.
    for (const auto key : {Qt::Key_L, Qt::Key_T, Qt::Key_A}) {
      QTest::keyClick(sought.picture(), key);
    }
    sought.Tick();
    BoxWindow plain;
    plain.Replay(elastica::trace::ParseScript(text, elastica::Scene::Box).script);
    plain.SeekTo(200);
    Show(plain);
    plain.Tick();
    QVERIFY(there != plain.picture()->image());
    QVERIFY2(sought.picture()->image() == plain.picture()->image(),
             "nothing shown: the scene's own");

    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(10, 10),
                              sought.picture()->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(sought.picture(), &menuKey);
    auto* menu = Child<QMenu>(sought, "Show");
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Trails\tT"));
    QVERIFY(!menu->actions().at(1)->isChecked());
    menu->actions().at(1)->trigger();
    menu->close();
    QCoreApplication::sendEvent(sought.picture(), &menuKey);
    QVERIFY(menu->actions().at(1)->isChecked());
    QVERIFY(!menu->actions().at(0)->isChecked());
    menu->close();
  }

  // P, the step keys and the speed's work from the time bar's controls
  // too, as on the picture, so that a click on one leaves them in reach; a
  // text box keeps them as text.
  void timeKeysWorkFromAnyControlButATextBox() {
    BoxWindow window;
    Show(window);
    for (int i = 0; i < 50; ++i) window.Tick();
    auto* slider = Child<QSlider>(window, "Timeline");
    auto* pause = Child<QPushButton>(window, "Pause");
    for (QWidget* control : {static_cast<QWidget*>(slider), static_cast<QWidget*>(pause),
                             static_cast<QWidget*>(Child<QPushButton>(window, "StepBack"))}) {
      control->setFocus();
      const bool before = window.Paused();
      QTest::keyClick(control, Qt::Key_P);
      QCOMPARE(window.Paused(), !before);
    }
    QVERIFY(window.Paused());
    auto* shown = Child<QLabel>(window, "TimeShown");
    QTest::keyClick(slider, Qt::Key_Comma);
    QCOMPARE(shown->text(), QStringLiteral("0.77 s, tick 49 of 50"));
    QTest::keyClick(pause, Qt::Key_Greater);
    QCOMPARE(Child<QComboBox>(window, "Speed")->currentText(), QStringLiteral("2×"));
    QTest::keyClick(Child<QPushButton>(window, "Command1"), Qt::Key_Return);
    auto* weight = Child<QLineEdit>(window, "Text1");
    weight->setFocus();
    weight->clear();
    QTest::keyClicks(weight, "p.");
    QCOMPARE(weight->text(), QStringLiteral("p."));
    QVERIFY2(window.Paused(), "P in a box is a letter");
    QCOMPARE(shown->text(), QStringLiteral("0.77 s, tick 49 of 50"));
  }

  // The longest recording's tick count is read whole, not cut to its
  // designed width, and beside it the slider is no stub.
  void aLargeTickCountIsReadWhole() {
    elastica::trace::ScriptResult script =
        elastica::trace::ParseScript("tick 4294967295\n", elastica::Scene::Box);
    BoxWindow replay;
    replay.Replay(std::move(script.script));
    Show(replay);
    replay.Tick();
    auto* shown = Child<QLabel>(replay, "TimeShown");
    QVERIFY2(shown->text().endsWith(QStringLiteral(" of 4,294,967,295")),
             qPrintable(shown->text()));
    auto* slider = Child<QSlider>(replay, "Timeline");
    QVERIFY2(QTest::qWaitFor([&] {
               return shown->width() >= shown->fontMetrics().horizontalAdvance(shown->text()) &&
                      shown->geometry().right() <= shown->parentWidget()->width() &&
                      slider->width() >= 88;
             }),
             qPrintable(QStringLiteral("%1 wide for %2, the slider %3")
                            .arg(shown->width())
                            .arg(shown->fontMetrics().horizontalAdvance(shown->text()))
                            .arg(slider->width())));
  }

  // A click on the picture at an earlier tick takes over there, and says
  // so; Ctrl+Z, but in a text box, which keeps its own, or the button that
  // then shows brings back what it dropped.
  void aTakeOverIsUndoneByCtrlZOrItsButton() {
    BoxWindow window;
    Show(window);
    for (int i = 0; i < 120; ++i) window.Tick();
    auto* slider = Child<QSlider>(window, "Timeline");
    auto* shown = Child<QLabel>(window, "TimeShown");
    auto* bringBack = Child<QPushButton>(window, "BringBack");
    QVERIFY(bringBack->isHidden());
    for (const bool byKey : {true, false}) {
      if (!window.Paused()) QTest::keyClick(window.picture(), Qt::Key_P);
      slider->setValue(60);
      QTest::mouseClick(window.picture(), Qt::LeftButton, {}, QPoint(20, 20));
      window.Tick();
      QCOMPARE(shown->text(), QStringLiteral("0.94 s, tick 60 of 60"));
      QVERIFY(bringBack->isVisible());
      QCOMPARE(bringBack->toolTip(), QStringLiteral("Bring back the 60 later ticks (Ctrl+Z)"));
      // With the button beside the others, the slider takes a row of its
      // own below them rather than shrink to a stub; the bar and the
      // picture both inside the window.
      QVERIFY2(QTest::qWaitFor([&] {
                 return slider->width() >= 88 && slider->y() > bringBack->y() &&
                        slider->parentWidget()->geometry().bottom() <= window.height() &&
                        window.picture()->geometry().bottom() <
                            slider->parentWidget()->geometry().top();
               }),
               qPrintable(QStringLiteral("the slider %1 wide at %2, the button at %3")
                              .arg(slider->width())
                              .arg(slider->y())
                              .arg(bringBack->y())));
      auto* weight = Child<QLineEdit>(window, "Text1");
      weight->setFocus();
      QTest::keyClick(weight, Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(shown->text(), QStringLiteral("0.94 s, tick 60 of 60"));
      if (byKey) {
        window.picture()->setFocus();
        QTest::keyClick(window.picture(), Qt::Key_Z, Qt::ControlModifier);
      } else {
        QTest::mouseClick(bringBack, Qt::LeftButton);
      }
      QCOMPARE(shown->text(), QStringLiteral("0.94 s, tick 60 of 120"));
      QVERIFY(window.Paused());
      window.Tick();
      QVERIFY(bringBack->isHidden());
    }
  }

  // E on the picture shows where the energy goes, beside the window: the
  // four bars with their names and figures, and a graph that a click takes
  // to its tick.
  // The energy view opens beside its window, titled with its program and
  // what its presets changed, so that two side by side are told apart.
  void theGraphViewOpensBesideItsWindowNamed() {
    BoxWindow window;
    window.UsePresets({{3, "0.3"}, {5, "0.2"}});
    Show(window);
    window.ShowGraphView(true);
    elastica::GraphView* view = window.graphView();
    QVERIFY(view != nullptr);
    QCOMPARE(view->windowTitle(), QStringLiteral("Energy: wobble, damping 0.3, gravity 0.2"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Elastica 1"));
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(view->frameGeometry().left() > window.frameGeometry().right());
    QVERIFY(!view->frameGeometry().intersects(window.frameGeometry()));
  }

  void theGraphViewShowsAndGoesToATick() {
    BoxWindow window;
    Show(window);
    for (int i = 0; i < 200; ++i) window.Tick();
    QWidget* picture = window.picture();
    picture->setFocus();
    QTest::keyClick(picture, Qt::Key_E);
    elastica::GraphView* view = window.graphView();
    QVERIFY(view != nullptr && view->isVisible());
    QVERIFY(Child<QPushButton>(window, "EnergyButton")->isChecked());
    window.Tick();
    for (const char* name : {"Kinetic", "Gravity", "Springs", "Total"}) {
      auto* bar =
          view->findChild<QProgressBar*>(QStringLiteral("%1Energy").arg(QLatin1String(name)));
      QVERIFY(bar != nullptr);
      QCOMPARE(bar->accessibleName(), QStringLiteral("%1 energy").arg(QLatin1String(name)));
      QCOMPARE(bar->accessibleDescription(), bar->format());
      bool number = false;
      bar->format().toDouble(&number);
      QVERIFY2(number, qPrintable(bar->format()));
    }
    auto* plot = view->findChild<QWidget*>(QStringLiteral("EnergyGraph"));
    QVERIFY2(plot->accessibleDescription().startsWith(QStringLiteral(
                 "kinetic, gravity, springs and total against t over the last 10 s; now at 3.13 s: "
                 "kinetic ")),
             qPrintable(plot->accessibleDescription()));
    // Where tick 100 stands on its axis of ten seconds (the numbers up to
    // its left, a margin to its right): that tick.
    const int x = elastica::kGraphLeft +
                  int(std::lround(100.0 / 639.0 *
                                  (plot->width() - elastica::kGraphLeft - elastica::kGraphRight)));
    QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(x, plot->height() / 2));
    QVERIFY(window.Paused());
    const qint64 at = Child<QSlider>(window, "Timeline")->value();
    QVERIFY2(std::abs(at - 100) <= 2, qPrintable(QString::number(at)));
    QTest::keyClick(plot, Qt::Key_Right);
    QCOMPARE(Child<QSlider>(window, "Timeline")->value(), at + 1);
    // A phase plot by keys and menus: X twice goes from t to m1.x to m1.y
    // across, and the menu up takes m1.vy; the legend says its value.
    QTest::keyClick(plot, Qt::Key_X);
    QTest::keyClick(plot, Qt::Key_X);
    auto* across = Child<QComboBox>(*view, "GraphAcross");
    QCOMPARE(across->currentText(), QStringLiteral("m1.y"));
    auto* up = Child<QComboBox>(*view, "GraphUp1");
    up->setCurrentText(QStringLiteral("m1.vy"));
    emit up->activated(up->currentIndex());
    for (const char* name : {"GraphUp4", "GraphUp3", "GraphUp2"}) {
      auto* more = Child<QComboBox>(*view, name);
      more->setCurrentIndex(0);
      emit more->activated(0);
    }
    QVERIFY2(plot->accessibleDescription().startsWith(QStringLiteral("m1.vy against m1.y: ")),
             qPrintable(plot->accessibleDescription()));
    QVERIFY(
        Child<QLabel>(*view, "GraphLegend1")->text().startsWith(QStringLiteral("\u25A0 m1.vy ")));
    QVERIFY(Child<QLabel>(*view, "GraphLegend2")->isHidden());
    // A click on a point of the curve goes to a tick drawn there.
    const elastica::GraphLayout laid = static_cast<elastica::GraphPlot*>(plot)->laidOut();
    const elastica::PlotPoint point = laid.lines[0].at(50);
    QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(point.x, point.y));
    const auto tick = std::size_t(Child<QSlider>(window, "Timeline")->value());
    QCOMPARE(laid.lines[0].at(tick - laid.first), point);
    // Marks A and B by keys, a tick apart, read in words; Delete, none.
    QTest::keyClick(plot, Qt::Key_A);
    QTest::keyClick(plot, Qt::Key_Right);
    QTest::keyClick(plot, Qt::Key_B);
    auto* marks = Child<QLabel>(*view, "GraphMarks");
    // A line each quantity, with its values at A and at B, below the plot:
    // however many lines, the plot and its axis are drawn over by none.
    QVERIFY2(marks->text().contains(QStringLiteral("0.02 s, 1 tick apart:\nm1.vy ")),
             qPrintable(marks->text()));
    QVERIFY2(marks->text().contains(QStringLiteral(" at A, ")) &&
                 marks->text().contains(QStringLiteral(" at B, by ")),
             qPrintable(marks->text()));
    QVERIFY2(plot->accessibleDescription().contains(QStringLiteral("1 tick apart; m1.vy ")),
             qPrintable(plot->accessibleDescription()));
    QVERIFY2(QTest::qWaitFor([&] {
               return marks->geometry().top() >= plot->geometry().bottom() &&
                      marks->geometry().height() >= marks->heightForWidth(marks->width());
             }),
             qPrintable(QStringLiteral("the reading at %1, %2 tall, the plot's foot at %3")
                            .arg(marks->geometry().top())
                            .arg(marks->geometry().height())
                            .arg(plot->geometry().bottom())));
    QTest::keyClick(plot, Qt::Key_Delete);
    QVERIFY(marks->text().isEmpty());
    // Zoom out by a key and in by the wheel, the span's menu following.
    auto* span = Child<QComboBox>(*view, "GraphSpan");
    QCOMPARE(span->currentText(), QStringLiteral("10 s"));
    QTest::keyClick(plot, Qt::Key_Minus);
    QCOMPARE(span->currentText(), QStringLiteral("30 s"));
    QWheelEvent wheel(QPointF(10, 10), plot->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(plot, &wheel);
    QApplication::sendEvent(plot, &wheel);
    QCOMPARE(span->currentText(), QStringLiteral("5 s"));
    // The bars of each mass and spring, then the totals again.
    auto* barsMenu = Child<QComboBox>(*view, "GraphBars");
    barsMenu->setCurrentIndex(1);
    emit barsMenu->activated(1);
    QCOMPARE(view->findChildren<QProgressBar*>().size(), 14);
    QCOMPARE(Child<QProgressBar>(*view, "s6.energy")->accessibleName(),
             QStringLiteral("s6.energy"));
    barsMenu->setCurrentIndex(0);
    emit barsMenu->activated(0);
    QCOMPARE(view->findChildren<QProgressBar*>().size(), 4);
    QVERIFY(Child<QProgressBar>(*view, "TotalEnergy") != nullptr);
    QTest::keyClick(picture, Qt::Key_E);
    QVERIFY(!view->isVisible());
  }

  // A weight past the float range: the figures say they are too large to
  // show, and the bars are empty, not full of a number that is not one.
  void energiesPastTheRangeSaySo() {
    BoxWindow window;
    window.UsePresets({{0, "1e39"}});
    Show(window);
    window.ShowGraphView(true);
    for (int i = 0; i < 40; ++i) window.Tick();
    elastica::GraphView* view = window.graphView();
    auto* total = view->findChild<QProgressBar*>(QStringLiteral("TotalEnergy"));
    QCOMPARE(total->format(), QStringLiteral("too large to show"));
    QCOMPARE(total->value(), 0);
    auto* plot = view->findChild<QWidget*>(QStringLiteral("EnergyGraph"));
    QVERIFY2(plot->accessibleDescription().endsWith(QStringLiteral("total too large to show.")),
             qPrintable(plot->accessibleDescription()));
  }

  // A mass flown far off the picture, out of the numbers' range: the
  // keyboard's pointer goes onto it, takes hold of it and lets it go, its
  // marks' areas reckoned with no int overflowing (the sanitizers' build
  // stops at one).
  void aMassFarOffThePictureIsMarkedWithoutOverflow() {
    BoxWindow window;
    window.UsePresets({{5, "1e30"}});
    Show(window);
    for (int i = 0; i < 20; ++i) window.Tick();
    QVERIFY(std::abs(window.program().world().Masses[0].Position.y) > 1e9f ||
            !std::isfinite(window.program().world().Masses[0].Position.y));
    window.picture()->setFocus();
    QTest::keyClick(window.picture(), Qt::Key_1);
    QTest::keyClick(window.picture(), Qt::Key_Space);
    window.Tick();
    QTest::keyClick(window.picture(), Qt::Key_Right);
    QTest::keyClick(window.picture(), Qt::Key_Space);
    window.Tick();
    QVERIFY(window.isVisible());
  }

  // Space held down takes hold once: the toolkit's repeats of it are not
  // presses and releases by turns.
  void aHeldSpaceTakesHoldOnce() {
    BoxWindow window;
    Show(window);
    window.Tick();
    QWidget* picture = window.picture();
    picture->setFocus();
    QTest::keyClick(picture, Qt::Key_2);
    for (const bool repeat : {false, true, true, true}) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeat);
      QApplication::sendEvent(picture, &press);
      QVERIFY2(window.program().drag().Dragging, repeat ? "after a repeat" : "after the press");
    }
    QTest::keyClick(picture, Qt::Key_Space);
    QVERIFY(!window.program().drag().Dragging);
  }

  // A replay that parts from its recording says so, even while the motion
  // is out of range and that notice stands too.
  void aPartedReplayIsShownOverTheRangeNotice() {
    elastica::trace::ScriptResult script = elastica::trace::ParseScript(
        "type 1 0\nset\ntick 3\nexpect 0 00000000 00000000 00000000 00000000\ntick 2\n",
        elastica::Scene::Box);
    QVERIFY(script.ok());
    BoxWindow replay;
    replay.Replay(std::move(script.script));
    Show(replay);
    for (int ticks = 0; replay.Replaying() && ticks < 10; ++ticks) replay.Tick();
    QVERIFY(replay.program().StepUndone());
    QCOMPARE(replay.picture()->notice(),
             QStringLiteral("The replay parted from the recording at line 4: mass 1 was not where "
                            "the recording has it."));
  }

  // Through the window's own event routing, as a real pointer would go.
  void aPressOnThePanelOrTheButtonStartsNoDrag() {
    BoxWindow window;
    Show(window);
    QWindow* handle = window.windowHandle();
    const QPoint optionsButton =
        Child<QWidget>(window, "Command1")->geometry().center() + QPoint(8, 8);
    QTest::mouseClick(handle, Qt::LeftButton, {}, optionsButton);
    QVERIFY(Child<QGroupBox>(window, "Frame1")->isVisible());
    QVERIFY(!window.program().drag().Dragging);

    // On a label, in the panel's title and on the Set button.
    const QPoint frame = QPoint(8, 8) + QPoint(536, 336);
    for (const QPoint inFrame : {QPoint(12, 20), QPoint(80, 6), QPoint(60, 136)}) {
      QTest::mousePress(handle, Qt::LeftButton, {}, frame + inFrame);
      QVERIFY2(!window.program().drag().Dragging, "a press on the panel reached the picture");
      QTest::mouseRelease(handle, Qt::LeftButton, {}, frame + inFrame);
    }
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(8, 8) + QPoint(300, 300));
    QVERIFY2(window.program().drag().Dragging, "a press on the picture does drag");
  }

  void aPressMoveReleaseOnThePictureFlingsAMass() {
    BoxWindow window;
    Show(window);
    QWidget* picture = window.picture();
    // Mass 3 starts at (101, 101) in the picture's pixels.
    elastica::testing::SendMouse(picture, QEvent::MouseMove, QPointF(101.25, 101.0), Qt::NoButton);
    elastica::testing::SendMouse(picture, QEvent::MouseButtonPress, QPointF(101.25, 101.0),
                                 Qt::RightButton);
    QCOMPARE(window.program().drag().DragIndex, SlotIndex(3));
    for (int x = 106; x <= 206; x += 10) {
      elastica::testing::SendMouse(picture, QEvent::MouseMove, QPointF(x, 101.0), Qt::NoButton);
      window.Tick();
    }
    const elastica::PointMass held = window.program().world().Masses[3];
    QCOMPARE(held.Position.x, 206.0f);
    QCOMPARE(held.Velocity.x, -10.0f);
    elastica::testing::SendMouse(picture, QEvent::MouseButtonRelease, QPointF(206, 101),
                                 Qt::RightButton);
    window.Tick();
    QVERIFY(window.program().world().Masses[3].Position.x < 206.0f);
  }

  void theRetainedImageHoldsTheLastTick() {
    BoxWindow window;
    Show(window);
    window.Tick();
    using elastica::testing::InkNear;
    const QImage& image = window.picture()->image();
    const qreal dpr = window.picture()->devicePixelRatioF();
    QCOMPARE(dpr, qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2 ? 2.0 : 1.0);
    QCOMPARE(image.size(), QSize(qRound(708 * dpr), qRound(516 * dpr)));
    // Mass 3 at (101, 101.1): its circle's rightmost point, and the bottom side's line.
    QVERIFY(InkNear(image, dpr, QPointF(111, 101.1)));
    QVERIFY(InkNear(image, dpr, QPointF(50, 101.1)));
    // The walls: the top edge and the slant through (400, 250).
    QVERIFY(InkNear(image, dpr, QPointF(350, 0)));
    QVERIFY(InkNear(image, dpr, QPointF(400, 250)));
    // Empty floor between the square and the slant's foot, and the middle of the box.
    QVERIFY(!InkNear(image, dpr, QPointF(300, 300)));
    QVERIFY(!InkNear(image, dpr, QPointF(50, 20)));
    // Lines one device-independent pixel wide: the row below the top wall is blank.
    QVERIFY(elastica::testing::IsInk(image, QPoint(qRound(350 * dpr), 0)));
    QVERIFY(!elastica::testing::IsInk(image, QPoint(qRound(350 * dpr), qRound(dpr))));
    // The screen shows the retained image (away from the button over it).
    const QImage shown = elastica::testing::Shown(*window.picture());
    const QRect area = QRect(0, 0, qRound(600 * dpr), qRound(450 * dpr)).intersected(shown.rect());
    QCOMPARE(shown.copy(area), image.copy(area));
  }

  void everyTickReachesTheScreen() {
    BoxWindow window;
    Show(window);
    using elastica::testing::Shown;
    const QImage first = Shown(*window.picture());
    for (int tick = 0; tick < 30; ++tick) window.Tick();
    const QImage shown = Shown(*window.picture());
    QVERIFY2(shown != first, "the square fell, but the screen did not change");
    const QImage& image = window.picture()->image();
    const QRect area = QRect(0, 0, 600, 450).intersected(shown.rect());
    QCOMPARE(shown.copy(area), image.copy(area));
  }

  // After every tick the screen shows the retained picture, through a
  // fling, the panel opening over the picture and closing, and the notice
  // appearing and going: repainting only what moved leaves nothing stale.
  void theScreenFollowsThePictureEveryTick() {
    BoxWindow window;
    Show(window);
    auto* options = Child<QPushButton>(window, "Command1");
    auto* panel = Child<QGroupBox>(window, "Frame1");
    auto* weight = Child<QLineEdit>(window, "Text1");
    QWidget* picture = window.picture();
    const qreal dpr = window.picture()->devicePixelRatioF();
    auto device = [dpr](const QRect& r) {
      return QRect((QPointF(r.topLeft()) * dpr).toPoint(), (QSizeF(r.size()) * dpr).toSize());
    };
    const QRect noticeBand = device(QRect(0, 0, picture->width(), 40));
    using elastica::testing::SendMouse;
    for (int tick = 0; tick < 220; ++tick) {
      if (tick == 20) QTest::mouseClick(options, Qt::LeftButton);
      if (tick == 40)
        SendMouse(picture, QEvent::MouseButtonPress, QPointF(101, 101), Qt::LeftButton);
      if (tick > 40 && tick < 60) {
        SendMouse(picture, QEvent::MouseMove, QPointF(101 + 9 * (tick - 40), 101), Qt::NoButton);
      }
      if (tick == 60)
        SendMouse(picture, QEvent::MouseButtonRelease, QPointF(270, 101), Qt::LeftButton);
      if (tick == 100 || tick == 140) {
        weight->setText(tick == 100 ? QStringLiteral("0") : QStringLiteral("1"));
        QTest::mouseClick(Child<QPushButton>(window, "Command2"), Qt::LeftButton);
      }
      if (tick == 180) QTest::mouseClick(options, Qt::LeftButton);
      window.Tick();
      const QImage shown = elastica::testing::Shown(*window.picture());
      const QImage& image = window.picture()->image();
      // What the controls and the notice cover is theirs, not the picture's.
      std::vector<QRect> covered = {device(options->geometry()),
                                    device(window.picture()->HeldRingArea())};
      if (panel->isVisible()) covered.push_back(device(panel->geometry()));
      if (!window.picture()->notice().isEmpty()) covered.push_back(noticeBand);
      // The offscreen screen grabs at most the picture's size in device
      // pixels at a scale of 2: what it grabs is compared.
      const QRect grabbed = shown.rect().intersected(image.rect());
      for (int y = 0; y < grabbed.height(); ++y) {
        for (int x = 0; x < grabbed.width(); ++x) {
          const QPoint at(x, y);
          if (std::any_of(covered.begin(), covered.end(),
                          [at](const QRect& r) { return r.contains(at); })) {
            continue;
          }
          if (shown.pixel(at) != image.pixel(at)) {
            QFAIL(qPrintable(QStringLiteral("after tick %1 the screen differs at %2, %3")
                                 .arg(tick + 1)
                                 .arg(x)
                                 .arg(y)));
          }
        }
      }
    }
  }

  void theNoticeShowsWhileTheMotionIsOutOfRange() {
    BoxWindow window;
    Show(window);
    window.Tick();
    QVERIFY(window.picture()->notice().isEmpty());
    QTest::mouseClick(Child<QPushButton>(window, "Command1"), Qt::LeftButton);
    auto* weight = Child<QLineEdit>(window, "Text1");
    weight->setText(QStringLiteral("0"));
    QTest::mouseClick(Child<QPushButton>(window, "Command2"), Qt::LeftButton);
    window.Tick();
    QCOMPARE(
        window.picture()->notice(),
        QStringLiteral("The motion ran out of range. Weight 0 cannot move: change it and click "
                       "Set."));
    QCOMPARE(window.picture()->font(), QApplication::font());
    QVERIFY(window.picture()->fontMetrics().horizontalAdvance(window.picture()->notice()) < 600);
    const QImage withNotice = elastica::testing::Shown(*window.picture());
    QVERIFY(withNotice != window.picture()->image().copy(withNotice.rect()));
    weight->setText(QStringLiteral("1"));
    QTest::mouseClick(Child<QPushButton>(window, "Command2"), Qt::LeftButton);
    window.Tick();
    QVERIFY(window.picture()->notice().isEmpty());
  }
};

QTEST_MAIN(BoxWindowTest)
#include "box_window_test.moc"
