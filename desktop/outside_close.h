// A window destroyed from outside the program (a window manager that kills
// it, `xdotool windowclose`) ends the program as closing it does: the close,
// and with it the recording's end, then the event loop's.
#pragma once

#include <memory>

namespace elastica {

// Watches while it lives, made once the application object exists.
class OutsideClose {
 public:
  OutsideClose();
  ~OutsideClose();
  OutsideClose(const OutsideClose&) = delete;
  OutsideClose& operator=(const OutsideClose&) = delete;

 private:
  class Watcher;
  std::unique_ptr<Watcher> watcher_;
};

}  // namespace elastica
