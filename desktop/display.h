// What the programs need of the desktop before the toolkit starts.
#pragma once

namespace elastica {

// Twips per pixel at 96 dots per inch, the unit of window and control geometry.
inline constexpr int kTwipsPerPixel = 15;

// Geometry is laid out in twips; every figure used is a whole number of pixels.
constexpr int PixelsFromTwips(int twips) { return twips / kTwipsPerPixel; }

enum class WindowPosition {
  NotNeeded,
  Needed,  // the program reads its own window's position on the screen
};

// Prints a clear message and returns false when there is no display to open
// a window on, or the X display set does not answer. A program that reads
// its window's position prefers XWayland under a Wayland session, where a
// window cannot read its own position, unless the user chose a platform.
// Under X the frames go to the server through its socket, not shared memory.
bool PrepareDisplay(const char* program, WindowPosition position);

}  // namespace elastica
