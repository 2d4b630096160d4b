#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "desktop/display.h"
#include "desktop/termination.h"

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

// How long a server that took the connection may take to answer it.
constexpr auto kAnswerTime = std::chrono::seconds(5);
// How often the wait looks for a signal that ends the program.
constexpr auto kSignalLook = std::chrono::milliseconds(20);

// A connection being made on a thread of its own: a server that takes it
// and never answers (stopped, or not an X server at all) would otherwise
// hold the start for ever, deaf to the signals. One given up on is closed
// by its thread if the answer ever comes.
struct Connecting {
  std::mutex mutex;
  std::condition_variable made;
  xcb_connection_t* connection = nullptr;
  bool done = false;
  bool givenUp = false;
};

enum class Answer : std::uint8_t { Came, None, Ended };

Answer Connect(xcb_connection_t*& connection) {
  auto connecting = std::make_shared<Connecting>();
  std::thread([connecting] {
    xcb_connection_t* made = xcb_connect(nullptr, nullptr);
    const std::lock_guard lock(connecting->mutex);
    if (connecting->givenUp) {
      xcb_disconnect(made);
      return;
    }
    connecting->connection = made;
    connecting->done = true;
    connecting->made.notify_one();
  }).detach();
  const auto until = std::chrono::steady_clock::now() + kAnswerTime;
  std::unique_lock lock(connecting->mutex);
  while (!connecting->made.wait_for(lock, kSignalLook, [&] { return connecting->done; })) {
    const bool ended = TerminationNoted();
    if (ended || std::chrono::steady_clock::now() >= until) {
      connecting->givenUp = true;
      return ended ? Answer::Ended : Answer::None;
    }
  }
  connection = connecting->connection;
  return Answer::Came;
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
  xcb_connection_t* connection = nullptr;
  const Answer answer = Connect(connection);
  if (answer == Answer::Ended) return std::nullopt;  // the caller sees the signal
  if (answer == Answer::None) {
    std::fprintf(stderr, "%s: cannot open display '%s': the X server there does not answer\n",
                 program, std::getenv("DISPLAY"));
    return std::nullopt;
  }
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    std::fprintf(stderr, "%s: cannot open display '%s': no X server there accepts a connection\n",
                 program, std::getenv("DISPLAY"));
    return std::nullopt;
  }
  return CheckedDisplay(connection);
}

}  // namespace elastica
