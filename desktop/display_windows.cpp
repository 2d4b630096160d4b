#include "desktop/display.h"

namespace elastica {

// Windows has one display, always there, and a window reads its own
// position on it: nothing to check or choose before the toolkit starts.
CheckedDisplay::~CheckedDisplay() = default;

std::optional<CheckedDisplay> PrepareDisplay(const char* /*program*/, WindowPosition /*position*/) {
  return CheckedDisplay();
}

}  // namespace elastica
