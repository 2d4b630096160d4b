// The program's own window destroyed from outside the program (a window
// manager that kills it, `xdotool windowclose`) ends the program as closing
// it does: the close, and with it the recording's end, then the event
// loop's. The program's other windows come and go by themselves (a
// tooltip's, a menu's): theirs end nothing.
#pragma once

#include <memory>

class QWidget;

namespace elastica {

// Watches `window` while it lives, made once the window exists.
class OutsideClose {
 public:
  explicit OutsideClose(QWidget& window);
  ~OutsideClose();
  OutsideClose(const OutsideClose&) = delete;
  OutsideClose& operator=(const OutsideClose&) = delete;

 private:
  class Watcher;
  std::unique_ptr<Watcher> watcher_;
};

}  // namespace elastica
