#include "apps/chain/chain_window.h"

#include <QEvent>
#include <QWindow>

#include "desktop/display.h"

namespace elastica {

namespace {

constexpr int kClientWidth = 10845, kClientHeight = 7980;  // twips

}  // namespace

ChainWindow::ChainWindow() : SceneWindow(Scene::Chain, kClientWidth, kClientHeight) {}

ChainWindow::Position ChainWindow::OnScreen() const {
  return {float(pos().x() * kTwipsPerPixel), float(pos().y() * kTwipsPerPixel)};
}

void ChainWindow::OnLoad() {
  show();
  // A replay says where its window stood itself; the session only notes
  // where this one stands, for the replay's end, and follows its moves.
  if (Replaying()) {
    Place();
    return;
  }
  // The position reads true only once the window is on the screen: its
  // first exposure says so, and its placement is not taken for a movement.
  windowHandle()->installEventFilter(this);
  if (windowHandle()->isExposed()) Place();
}

void ChainWindow::Place() {
  const Position p = OnScreen();
  // While a replay plays, the session only notes where the window stands.
  TakeFromUser(StartCommand(p.left, p.top));
  placed_ = true;
  Ready();
}

bool ChainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The window's exposure is told before it is handled, and isExposed()
  // already says so; the event goes on to the window.
  if (!placed_ && event->type() == QEvent::Expose && windowHandle()->isExposed()) Place();
  return SceneWindow::eventFilter(watched, event);
}

void ChainWindow::moveEvent(QMoveEvent* event) {
  SceneWindow::moveEvent(event);
  if (!placed_) return;
  const Position p = OnScreen();
  TakeFromUser(WindowCommand(p.left, p.top));
}

}  // namespace elastica
