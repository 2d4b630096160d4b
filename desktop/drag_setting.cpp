#include "desktop/drag_setting.h"

#include <QSettings>
#include <QString>

namespace elastica {

namespace {

QSettings Settings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Elastica"),
                   QStringLiteral("elastica"));
}

const QString kDragKey = QStringLiteral("drag");

}  // namespace

std::optional<bool> KeptDragChoice() {
  const QString rules = Settings().value(kDragKey).toString();
  if (rules == QLatin1String("natural")) return true;
  if (rules == QLatin1String("classic")) return false;
  return std::nullopt;  // none kept, or a value no version of ours wrote
}

void KeepDragChoice(bool natural) {
  QSettings settings = Settings();
  settings.setValue(kDragKey, natural ? QStringLiteral("natural") : QStringLiteral("classic"));
}

}  // namespace elastica
