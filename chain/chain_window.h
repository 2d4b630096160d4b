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
  void Load();
  // The chain at rest, the window's position where it stands now.
  void Restart() override;

  const ChainProgram& program() const { return program_; }

 private:
  // Reads the window's position, then the program's tick.
  void TickProgram(DrawSurface& frame) override { program_.Tick(frame, LeftTwips(), TopTwips()); }
  bool StepUndone() const override { return program_.StepUndone(); }

  // The outer frame's top-left corner on the screen, in twips.
  float LeftTwips() const;
  float TopTwips() const;

  ChainProgram program_;
};

}  // namespace elastica
