#include <windows.h>

#include <cstdio>

#include "desktop/console.h"

namespace elastica {

namespace {

bool Usable(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

void ReachStartingConsole() {
  // Output sent to a file or a pipe goes there already.
  if (Usable(STD_OUTPUT_HANDLE) && Usable(STD_ERROR_HANDLE)) return;
  // Started from Explorer or the Start menu, there is no console to take,
  // and none is made. The console's code page stays the user's: it
  // outlives this program.
  if (::AttachConsole(ATTACH_PARENT_PROCESS) == 0) return;
  if (!Usable(STD_OUTPUT_HANDLE)) (void)std::freopen("CONOUT$", "w", stdout);
  if (!Usable(STD_ERROR_HANDLE)) (void)std::freopen("CONOUT$", "w", stderr);
}

}  // namespace elastica
