#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "desktop/display.h"

namespace elastica {

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

void SayNoDisplay(const char* program) {
  std::fprintf(stderr,
               "%s: no display to open a window on: start it from a desktop session, or set "
               "DISPLAY (X11) or WAYLAND_DISPLAY\n",
               program);
}

bool IsX(const char* platform) {
  return std::strcmp(platform, "xcb") == 0 || std::strncmp(platform, "xcb:", 4) == 0;
}

}  // namespace

CheckedDisplay::~CheckedDisplay() {
  if (connection_ != nullptr) xcb_disconnect(connection_);
}

std::optional<CheckedDisplay> PrepareDisplay(const char* program, WindowPosition position) {
  // Every frame puts a small changed area on the screen. Through the X
  // socket that is one write; through shared memory the toolkit first waits
  // for a reply from the server before it paints over the area it put last,
  // a round trip every frame (measured in docs/performance.md). A value the
  // user set stands.
  setenv("QT_XCB_NO_MITSHM", "1", 0);
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform == nullptr || *platform == '\0') {
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
      SayNoDisplay(program);
      return std::nullopt;
    }
    if (position == WindowPosition::Needed && Set("WAYLAND_DISPLAY") && Set("DISPLAY")) {
      setenv("QT_QPA_PLATFORM", "xcb", 0);
    }
    platform = std::getenv("QT_QPA_PLATFORM");
  }
  // Where X is the only way to a window, a server that does not answer would
  // make the toolkit abort; say so instead. Any other platform the user
  // chose stands as chosen.
  const bool onlyX = platform != nullptr ? IsX(platform) : !Set("WAYLAND_DISPLAY");
  if (!onlyX) return CheckedDisplay();
  if (!Set("DISPLAY")) {
    SayNoDisplay(program);
    return std::nullopt;
  }
  // As the toolkit will connect to it.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    std::fprintf(stderr, "%s: cannot open display '%s': no X server there accepts a connection\n",
                 program, std::getenv("DISPLAY"));
    return std::nullopt;
  }
  return CheckedDisplay(connection);
}

}  // namespace elastica
