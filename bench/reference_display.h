// The reference windows of bench/running_cost.sh meet the display as the
// programs do (desktop/display.h): under X their frames go through the
// server's socket, not shared memory, which would cost a round trip to the
// server every frame and make the references cheaper or dearer than the
// way the programs' own frames take.
#pragma once

#include <optional>

#include "desktop/display.h"

namespace elastica::bench {

inline std::optional<CheckedDisplay> PrepareReferenceDisplay(const char* name) {
  return PrepareDisplay(name, WindowPosition::NotNeeded);
}

}  // namespace elastica::bench
