#include "desktop/termination.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>

namespace elastica {

namespace {

// A signal handler may only write to a descriptor; the event loop reads the
// other end and closes the windows outside the handler.
int wakeSockets[2] = {-1, -1};  // NOLINT: the handler's one way to the event loop

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(wakeSockets[0], &byte, 1);
}

}  // namespace

void CloseWindowsOnTermination() {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeSockets) != 0) {
    return;  // the signals keep their default: the program ends at once
  }
  auto* notifier = new QSocketNotifier(wakeSockets[1], QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
    char byte = 0;
    [[maybe_unused]] const ssize_t n = ::read(wakeSockets[1], &byte, 1);
    QApplication::closeAllWindows();
  });
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace elastica
