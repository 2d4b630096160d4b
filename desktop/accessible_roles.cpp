#include "desktop/accessible_roles.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPushButton>

#include "desktop/accessible_line_edit.h"
#include "desktop/picture_box.h"
#include "desktop/scene_window.h"
#include "desktop/spoken_notice.h"

namespace elastica {

namespace {

// A push button, as a screen reader presses it; one that shows and hides a
// panel (its "controls" property, which may be set after the button is
// made) says whether the panel is open.
class PushButton final : public QAccessibleWidget {
 public:
  explicit PushButton(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::Button) {
    addControllingSignal(QStringLiteral("clicked(bool)"));
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<QAbstractButton*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (const auto* panel = widget()->property(kControlsProperty).value<QWidget*>()) {
      state.expandable = true;
      state.expanded = panel->isVisible();
      state.collapsed = !panel->isVisible();
    }
    return state;
  }
  QStringList actionNames() const override {
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      static_cast<QAbstractButton*>(widget())->click();
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};

QAccessibleInterface* RoleOf(const QString& /*className*/, QObject* object) {
  if (auto* window = qobject_cast<SceneWindow*>(object)) {
    return new QAccessibleWidget(window, QAccessible::Window);
  }
  if (auto* picture = qobject_cast<PictureBox*>(object)) {
    return new QAccessibleWidget(picture, QAccessible::Canvas);
  }
  if (auto* notice = qobject_cast<SpokenNotice*>(object)) {
    return new QAccessibleWidget(notice, QAccessible::Notification);
  }
  if (auto* edit = qobject_cast<QLineEdit*>(object)) return new AccessibleLineEdit(edit);
  if (auto* button = qobject_cast<QPushButton*>(object)) return new PushButton(button);
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() { QAccessible::installFactory(RoleOf); }

}  // namespace elastica
