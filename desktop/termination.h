// SIGTERM and SIGINT end a window program as closing its window does, so
// that it leaves through the same door: the window's close, then the
// toolkit's and the program's own clean-up. They are caught from the first
// thing main does, so that no moment of the start-up is left to the
// default, which would end the program with a recording half made.
#pragma once

namespace elastica {

// First thing in main: from here on the two signals (on Windows, Ctrl+C,
// Ctrl+Break and the console's close) are only noted, and a pipe whose
// reader went is a write error, not the end of the program.
void NoteTermination();
// Whether one has come; before the window exists, the program then ends
// at once with status 0, having made nothing.
bool TerminationNoted();
// Once the application object exists: a signal noted before, or one to
// come, closes the windows as soon as the event loop runs, and ends it.
void CloseWindowsOnTermination();

}  // namespace elastica
