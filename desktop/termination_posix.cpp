#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>

#include "desktop/termination.h"

namespace elastica {

namespace {

// A signal handler may only write to a descriptor and set a flag; the event
// loop reads the other end and closes the windows outside the handler.
int wakeSockets[2] = {-1, -1};         // NOLINT: the handler's one way to the event loop
volatile std::sig_atomic_t noted = 0;  // NOLINT: the handler's one way to the start-up

void OnSignal(int) {
  noted = 1;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(wakeSockets[0], &byte, 1);
}

}  // namespace

void NoteTermination() {
  // A reader of the recording that goes away is a write error like any other.
  std::signal(SIGPIPE, SIG_IGN);
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeSockets) != 0) {
    return;  // the signals keep their default: the program ends at once
  }
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool TerminationNoted() { return noted != 0; }

void CloseWindowsOnTermination() {
  if (wakeSockets[1] < 0) return;
  // A byte written before the loop runs is waiting for it.
  auto* notifier = new QSocketNotifier(wakeSockets[1], QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
    char byte = 0;
    while (::read(wakeSockets[1], &byte, 1) > 0) {
    }
    // The close finishes a recording; the loop ends even if no window was
    // open to close.
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
  });
}

}  // namespace elastica
