// Form1 of the chain program: the picture, and the window's own position on
// the screen, which it gives the program as it moves.
#pragma once

#include "desktop/scene_window.h"

namespace elastica {

class ChainWindow final : public SceneWindow {
 public:
  ChainWindow();

  // The session's program, a new one after a replay's start.
  const Program& program() const { return session().program(); }

 private:
  struct Position {
    float left, top;  // twips
  };

  // Shows the window. Live, the chain is built where the window stands once
  // it is on the screen, and only then do ticks step it; a replay says
  // where its window stood itself (0, 0 unless it starts elsewhere).
  void OnLoad() override;
  // The chain built where the window stands, and the ticks let go.
  void Place();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

  // The outer frame's top-left corner on the screen, in twips.
  Position OnScreen() const;

  // Whether the chain has been built where the window stands.
  bool placed_ = false;
};

}  // namespace elastica
