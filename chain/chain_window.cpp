#include "chain/chain_window.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWindow>

#include "desktop/display.h"

namespace elastica {

namespace {

constexpr int kClientWidth = 10845, kClientHeight = 7980;  // twips
// How long the load waits for the windowing system to place the new window,
// so that its placement is not taken for a movement.
constexpr int kPlacementWaitMs = 1000;

}  // namespace

ChainWindow::ChainWindow()
    : SceneWindow(kClientWidth, kClientHeight, QStringLiteral("The motion ran out of range.")) {
  ForwardPointer(program_);
}

float ChainWindow::LeftTwips() const { return float(pos().x() * kTwipsPerPixel); }

float ChainWindow::TopTwips() const { return float(pos().y() * kTwipsPerPixel); }

void ChainWindow::Load() {
  show();
  // The position reads true only once the window is on the screen.
  QDeadlineTimer deadline(kPlacementWaitMs);
  while (windowHandle() != nullptr && !windowHandle()->isExposed() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  program_.Load(LeftTwips(), TopTwips());
}

void ChainWindow::Restart() { program_.Restart(LeftTwips(), TopTwips()); }

}  // namespace elastica
