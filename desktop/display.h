// What the programs need of the desktop before the toolkit starts.
#pragma once

#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace elastica {

// Twips per pixel at 96 dots per inch, the unit of window and control geometry.
inline constexpr int kTwipsPerPixel = 15;

// Geometry is laid out in twips; every figure used is a whole number of pixels.
constexpr int PixelsFromTwips(int twips) { return twips / kTwipsPerPixel; }

enum class WindowPosition : std::uint8_t {
  NotNeeded,
  Needed,  // the program reads its own window's position on the screen
};

// The connection that the display check made to an X server, held until the
// toolkit has its own: a server whose last client leaves resets itself, and
// turns away whoever connects while it does.
class CheckedDisplay {
 public:
  explicit CheckedDisplay(xcb_connection_t* connection = nullptr) : connection_(connection) {}
  ~CheckedDisplay();
  CheckedDisplay(CheckedDisplay&& other) noexcept : connection_(other.connection_) {
    other.connection_ = nullptr;
  }
  CheckedDisplay(const CheckedDisplay&) = delete;
  CheckedDisplay& operator=(const CheckedDisplay&) = delete;
  CheckedDisplay& operator=(CheckedDisplay&&) = delete;

 private:
  xcb_connection_t* connection_;
};

// Prints a clear message and returns nothing when there is no display to
// open a window on, or the X display set does not answer within seconds;
// returns nothing, saying nothing, when a signal to end came meanwhile
// (TerminationNoted). A program that
// reads its window's position prefers XWayland under a Wayland session,
// where a window cannot read its own position, unless the user chose a
// platform. Under X the frames go to the server through its socket, not
// shared memory.
std::optional<CheckedDisplay> PrepareDisplay(const char* program, WindowPosition position);

}  // namespace elastica
