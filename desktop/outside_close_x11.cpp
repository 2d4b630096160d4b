#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QWidget>

#include "desktop/outside_close.h"

namespace elastica {

// The X server tells of a window's destruction to the client that owns it
// (the toolkit asks for its windows' structure events); the toolkit itself
// does nothing with it, and would go on with no window.
class OutsideClose::Watcher final : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->internalWinId() == WId(destroyed->window)) {
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
        break;
      }
    }
    return false;
  }
};

OutsideClose::OutsideClose() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  watcher_ = std::make_unique<Watcher>();
  qApp->installNativeEventFilter(watcher_.get());
}

OutsideClose::~OutsideClose() {
  if (watcher_) qApp->removeNativeEventFilter(watcher_.get());
}

}  // namespace elastica
