// SIGTERM and SIGINT end a window program as closing its window does, so
// that it leaves through the same door: the window's close, then the
// toolkit's and the program's own clean-up.
#pragma once

namespace elastica {

// Call once, after the application object exists.
void CloseWindowsOnTermination();

}  // namespace elastica
