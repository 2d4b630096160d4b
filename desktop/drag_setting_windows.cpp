#include <QSettings>
#include <QString>

#include "desktop/drag_setting.h"

namespace elastica {

namespace {

// The registry's: no file for another program to put in its place.
QSettings Settings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Elastica"),
                   QStringLiteral("elastica"));
}

const QString kDragKey = QStringLiteral("drag");

}  // namespace

std::string DragSettingPath() { return "HKEY_CURRENT_USER\\Software\\Elastica\\elastica"; }

KeptDrag ReadDragChoice(const std::string& /*path*/) {
  const QString rules = Settings().value(kDragKey).toString();
  KeptDrag kept;
  if (rules == QLatin1String("natural")) kept.natural = true;
  if (rules == QLatin1String("classic")) kept.natural = false;
  return kept;
}

std::string KeepDragChoice(const std::string& /*path*/, bool natural) {
  QSettings settings = Settings();
  settings.setValue(kDragKey, natural ? QStringLiteral("natural") : QStringLiteral("classic"));
  settings.sync();
  return settings.status() == QSettings::NoError ? std::string() : "the registry refused it";
}

}  // namespace elastica
