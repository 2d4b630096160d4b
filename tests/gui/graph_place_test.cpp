// Where the energy view opens beside its program's window, on screens of
// the sizes users have, two programs side by side included.
#include "desktop/graph_place.h"

#include <QTest>

using elastica::GraphViewPlace;

class EnergyPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void besideTheWindowInsideTheScreen() {
    const QSize view(480, 360);
    const QRect laptop(0, 0, 1366, 740);  // 1366 x 768, less a panel
    const QRect wide(0, 0, 1920, 1050);
    struct Case {
      const char* what;
      QRect frame, room;
      QPoint at;
    };
    const Case cases[] = {
        {"room on the right", {100, 50, 730, 600}, wide, {830, 50}},
        {"none on the right, some on the left", {800, 50, 730, 600}, wide, {320, 50}},
        {"the window at the top: the view's title bar on the screen",
         {100, -40, 730, 600},
         wide,
         {830, 0}},
        {"low on the screen: the view as high as it must be",
         {100, 800, 730, 600},
         wide,
         {830, 690}},
        // Two programs side by side on a wide screen: each view beside its own.
        {"the left of two", {0, 0, 730, 600}, wide, {730, 0}},
        {"the right of two", {1190, 0, 730, 600}, wide, {710, 0}},
        {"a laptop: below the window", {300, 0, 730, 360}, laptop, {300, 360}},
        // A window at twice the size, nearly the whole screen: over the half
        // it stands less in, inside the screen.
        {"twice the size on a laptop, to the right", {0, 0, 1300, 740}, laptop, {886, 0}},
        {"twice the size on a laptop, to the left", {66, 0, 1300, 740}, laptop, {0, 0}},
    };
    for (const Case& c : cases) {
      const QPoint at = GraphViewPlace(c.frame, view, c.room);
      QVERIFY2(
          at == c.at,
          qPrintable(
              QStringLiteral("%1: (%2, %3)").arg(QLatin1String(c.what)).arg(at.x()).arg(at.y())));
      QVERIFY2(c.room.contains(QRect(at, view)), c.what);
    }
  }
};

QTEST_APPLESS_MAIN(EnergyPlaceTest)
#include "graph_place_test.moc"
