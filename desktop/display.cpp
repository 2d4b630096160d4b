#include "desktop/display.h"

#include <cstdio>
#include <cstdlib>

namespace elastica {

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool PrepareDisplay(const char* program, WindowPosition position) {
  // Every frame puts a small changed area on the screen. Through the X
  // socket that is one write; through shared memory the toolkit first waits
  // for a reply from the server before it paints over the area it put last,
  // a round trip every frame. A value the user set stands.
  setenv("QT_XCB_NO_MITSHM", "1", 0);
  if (Set("QT_QPA_PLATFORM")) {
    return true;  // the user's choice stands
  }
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    std::fprintf(stderr,
                 "%s: no display to open a window on: start it from a desktop session, or set "
                 "DISPLAY (X11) or WAYLAND_DISPLAY\n",
                 program);
    return false;
  }
  if (position == WindowPosition::Needed && Set("WAYLAND_DISPLAY") && Set("DISPLAY")) {
    setenv("QT_QPA_PLATFORM", "xcb", 0);
  }
  return true;
}

}  // namespace elastica
