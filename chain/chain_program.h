// The chain program's logic, without a window: the window, the tests and the
// trace tool all drive this same object.
#pragma once

#include <cstdint>

#include "core/world.h"
#include "view/draw_surface.h"
#include "view/pointer_drag.h"

namespace elastica {

// The push is the window's movement in twips, reversed, divided by this.
inline constexpr double kTwipsPerUnitPush = 500.0;

class ChainProgram {
 public:
  // The window's load, once it is shown at (left, top) twips: remembers that
  // position, then builds the chain.
  void Load(float left, float top);

  // Starts again exactly as a fresh program loaded at (left, top) twips:
  // the chain at rest, no drag.
  void Restart(float left, float top);

  // The window now stands at (left, top) twips without having moved there
  // (a replay that ends, say): the next tick pushes only for movement from
  // here.
  void PlaceWindow(float left, float top) { RememberWindow(left, top); }

  // Clear, push from the window's movement to (left, top) twips, step, draw,
  // then the drag override.
  void Tick(DrawSurface& surface, float left, float top);

  void Press(float x, float y);
  void Move(float x, float y);
  void Release();

  bool StepUndone() const { return stepUndone_; }

  const World& world() const { return world_; }
  const DragState& drag() const { return drag_; }
  // Twips; 32 bits, since a window on a second screen lies beyond 16.
  std::int32_t LastLeft() const { return lastLeft_; }
  std::int32_t LastTop() const { return lastTop_; }

 private:
  void TrackWindowMotion(float left, float top);
  void RememberWindow(float left, float top);

  World world_{};
  DragState drag_{};
  std::int32_t lastLeft_ = 0;
  std::int32_t lastTop_ = 0;
  bool stepUndone_ = false;
};

}  // namespace elastica
