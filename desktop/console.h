// A window program started from a console answers there: its --help,
// --version and its errors. On Windows a window program has no console of
// its own, so it takes the one it was started from, if any; a program whose
// output goes to a file or a pipe writes there as it is.
#pragma once

namespace elastica {

#ifdef _WIN32
void ReachStartingConsole();
#else
inline void ReachStartingConsole() {}
#endif

}  // namespace elastica
