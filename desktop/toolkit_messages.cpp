#include "desktop/toolkit_messages.h"

#include <QString>
#include <QtGlobal>

namespace elastica {

namespace {

QtMessageHandler before = nullptr;  // NOLINT: the toolkit keeps one handler a process

// A program started outside a desktop session has no runtime folder; the
// toolkit makes one of its own and says so on every start, though these
// programs keep nothing there. In a locale that is not UTF-8 (C, say) it
// takes C.UTF-8 instead, and says so too: these programs read and write
// their texts the same either way. A screen reader asks to hear of events
// that the toolkit's accessibility bridge does not send, which the bridge
// notes for every one at every start; and a newer one asks a slider's value
// for its text, which that bridge has not, and notes at every ask.
bool Idle(const QString& message) {
  return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
         (message.startsWith(QLatin1String("Detected locale \"")) &&
          message.contains(QLatin1String("which is not UTF-8"))) ||
         message.startsWith(QLatin1String("Subscription string not handled:")) ||
         message.startsWith(QLatin1String("AtSpiAdaptor::valueInterface does not implement"));
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && Idle(message)) return;
  before(type, context, message);
}

}  // namespace

void LeaveOutIdleToolkitMessages() { before = qInstallMessageHandler(Handle); }

}  // namespace elastica
