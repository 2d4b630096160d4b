#include "desktop/show_menu.h"

#include <QActionGroup>
#include <array>
#include <utility>

namespace elastica {

void FillShowMenu(QMenu& menu, const Session& session, const ShowChoices& choices) {
  menu.clear();
  const PictureExtras shown = session.shown();
  const std::array<std::pair<const char*, PictureExtra>, 3> kinds{{
      {"Names\tL", &PictureExtras::names},
      {"Trails\tT", &PictureExtras::trails},
      {"Arrows\tA", &PictureExtras::arrows},
  }};
  for (const auto& kind : kinds) {
    const auto member = kind.second;
    QAction* action = menu.addAction(QString::fromLatin1(kind.first));
    action->setCheckable(true);
    action->setChecked(shown.*member);
    QObject::connect(action, &QAction::triggered, &menu, [choices, shown, member](bool on) {
      PictureExtras now = shown;
      now.*member = on;
      choices.show(now);
    });
  }
  const TrailForm form = session.trailForm();
  QMenu* length = menu.addMenu(QStringLiteral("Trail length"));
  auto* lengths = new QActionGroup(length);
  for (int seconds = kTrailSecondsLeast; seconds <= kTrailSecondsMost; ++seconds) {
    QAction* action = length->addAction(QStringLiteral("%1 s").arg(seconds));
    action->setCheckable(true);
    action->setChecked(seconds == form.seconds);
    lengths->addAction(action);
    QObject::connect(action, &QAction::triggered, length, [choices, form, seconds] {
      choices.trail({.seconds = seconds, .strobeEvery = form.strobeEvery});
    });
  }
  QMenu* drawn = menu.addMenu(QStringLiteral("Trail drawn as"));
  auto* forms = new QActionGroup(drawn);
  for (const int every : kStrobeChoices) {
    QAction* action = drawn->addAction(QString::fromStdString(StrobeWords(every)));
    action->setCheckable(true);
    action->setChecked(every == form.strobeEvery);
    forms->addAction(action);
    QObject::connect(action, &QAction::triggered, drawn, [choices, form, every] {
      choices.trail({.seconds = form.seconds, .strobeEvery = every});
    });
  }
}

}  // namespace elastica
