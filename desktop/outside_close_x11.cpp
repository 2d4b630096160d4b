#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "desktop/outside_close.h"

namespace elastica {

// The X server tells of a window's destruction to the client that owns it
// (the toolkit asks for its windows' structure events); the toolkit itself
// does nothing with it, and would go on with no window. It tells of every
// window the toolkit destroys itself as well, a tooltip's as it goes: only
// the watched window's own ends the program.
class OutsideClose::Watcher final : public QAbstractNativeEventFilter {
 public:
  explicit Watcher(QWidget& window) : window_(&window) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (window_ == nullptr || window_->internalWinId() != WId(destroyed->window)) return false;
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
    return false;
  }

 private:
  QPointer<QWidget> window_;
};

OutsideClose::OutsideClose(QWidget& window) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  watcher_ = std::make_unique<Watcher>(window);
  qApp->installNativeEventFilter(watcher_.get());
}

OutsideClose::~OutsideClose() {
  if (watcher_) qApp->removeNativeEventFilter(watcher_.get());
}

}  // namespace elastica
