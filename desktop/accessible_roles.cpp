#include "desktop/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "desktop/picture_box.h"
#include "desktop/scene_window.h"

namespace elastica {

namespace {

QAccessibleInterface* RoleOf(const QString& /*className*/, QObject* object) {
  if (auto* window = qobject_cast<SceneWindow*>(object)) {
    return new QAccessibleWidget(window, QAccessible::Window);
  }
  if (auto* picture = qobject_cast<PictureBox*>(object)) {
    return new QAccessibleWidget(picture, QAccessible::Canvas);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() { QAccessible::installFactory(RoleOf); }

}  // namespace elastica
