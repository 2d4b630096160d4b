#include <windows.h>

#include <QApplication>
#include <QMetaObject>
#include <atomic>

#include "desktop/termination.h"

namespace elastica {

namespace {

// Ctrl+C, Ctrl+Break and the console's close come on a thread of their own;
// the event loop is reached through a queued call, outside the handler.
std::atomic<bool> noted{false};    // NOLINT: the handler's one way to the start-up
std::atomic<bool> closing{false};  // NOLINT: whether the event loop is there to reach

void CloseWindows() {
  // The close finishes a recording; the loop ends even if no window was
  // open to close.
  QMetaObject::invokeMethod(
      qApp,
      [] {
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
      },
      Qt::QueuedConnection);
}

BOOL WINAPI OnControl(DWORD /*event*/) {
  noted = true;
  if (closing) CloseWindows();
  // Handled: the program ends through its own door, not at once.
  return TRUE;
}

}  // namespace

void NoteTermination() { ::SetConsoleCtrlHandler(OnControl, TRUE); }

bool TerminationNoted() { return noted; }

void CloseWindowsOnTermination() {
  closing = true;
  // One noted before the loop runs is waiting for it.
  if (noted) CloseWindows();
}

}  // namespace elastica
