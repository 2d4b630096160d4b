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
    : SceneWindow(kClientWidth, kClientHeight, QStringLiteral("The motion ran out of range.")) {}

ChainWindow::Position ChainWindow::OnScreen() const {
  return {float(pos().x() * kTwipsPerPixel), float(pos().y() * kTwipsPerPixel)};
}

ChainWindow::Position ChainWindow::WindowPosition() const {
  return Replaying() ? replayed_ : OnScreen();
}

void ChainWindow::TickProgram(DrawSurface& frame) {
  const Position p = WindowPosition();
  if (recorder_) recorder_->Window(p.left, p.top);
  program_.Tick(frame, p.left, p.top);
}

void ChainWindow::Load() {
  show();
  // The position reads true only once the window is on the screen.
  QDeadlineTimer deadline(kPlacementWaitMs);
  while (windowHandle() != nullptr && !windowHandle()->isExposed() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  const Position p = OnScreen();
  replayed_ = p;
  program_.Load(p.left, p.top);
  if (recorder_) recorder_->Start(p.left, p.top);
}

void ChainWindow::Start(float left, float top) {
  replayed_ = {left, top};
  program_.Load(left, top);
}

void ChainWindow::Restart() {
  const Position p = WindowPosition();
  program_.Restart(p.left, p.top);
}

void ChainWindow::RestartByUser() {
  // The restart remembers where the window stands now.
  const Position p = WindowPosition();
  if (recorder_) recorder_->Window(p.left, p.top);
  SceneWindow::RestartByUser();
}

void ChainWindow::GoLive() {
  // From the replay's last position to the window's own without a push.
  const Position p = OnScreen();
  program_.PlaceWindow(p.left, p.top);
}

}  // namespace elastica
