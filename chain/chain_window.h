// Form1 of the chain program: the picture, and the push that the window's
// own movement across the screen gives the chain.
#pragma once

#include "chain/chain_program.h"
#include "desktop/scene_window.h"

namespace elastica {

class ChainWindow final : public SceneWindow {
 public:
  ChainWindow();

  // The load: shows the window, remembers where it stands, builds the chain.
  void Load() override;
  // The chain at rest, the window's position where it stands now.
  void Restart() override;

  const ChainProgram& program() const { return program_; }

 private:
  struct Position {
    float left, top;  // twips
  };

  // Reads the window's position, then the program's tick.
  void TickProgram(DrawSurface& frame) override;
  bool StepUndone() const override { return program_.StepUndone(); }
  void RestartByUser() override;
  void GoLive() override;

  // What the user's input, or a replay's, does to the program.
  void Press(float x, float y) override { program_.Press(x, y); }
  void Move(float x, float y) override { program_.Move(x, y); }
  void Release() override { program_.Release(); }
  // A replay's positions stand in for the window's own.
  void Window(float left, float top) override { replayed_ = {left, top}; }
  void Start(float left, float top) override;
  const World& world() const override { return program_.world(); }

  // The outer frame's top-left corner on the screen, in twips; a replay's
  // while one plays.
  Position WindowPosition() const;
  Position OnScreen() const;

  ChainProgram program_;
  Position replayed_{0.0f, 0.0f};
};

}  // namespace elastica
