// A window destroyed from outside the program (a window manager that kills
// it, `xdotool windowclose`) ends the program as closing it does: the close,
// and with it the recording's end, then the event loop's.
#pragma once

namespace elastica {

// Once the application object exists.
void CloseWhenDestroyedFromOutside();

}  // namespace elastica
