// The chain program's logic, without a window: the window, the tests and the
// trace tool all drive this same object through its commands.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "chain/chain_scene.h"
#include "core/guarded_step.h"
#include "core/world.h"
#include "programs/program.h"
#include "view/draw_surface.h"
#include "view/pointer_drag.h"
#include "view/scene_drawing.h"

namespace elastica {

// The push is the window's movement in twips, reversed, divided by this.
inline constexpr double kTwipsPerUnitPush = 500.0;

// What the picture says while the last step stood undone.
inline constexpr std::string_view kChainUndoneNotice = "The motion ran out of range.";

// The window's position is an input like the pointer: Window says where the
// window stands now, and the next tick pushes the chain against the movement
// since the tick before. A new program is the chain built with its window
// at (0, 0) twips; Start builds it again with the window elsewhere. Place
// says the window stands somewhere without having moved there (a replay
// that hands over, a take-over at an earlier tick): the next tick pushes
// only for movement from there.
class ChainProgram final : public Program {
 public:
  ChainProgram();

  Scene scene() const override { return Scene::Chain; }
  const World& world() const override { return world_; }
  const SceneForm& sceneForm() const override { return kChainScene; }
  std::optional<SlotIndex> anchor() const override { return kChainAnchor; }
  const StepForm& stepForm() const override { return kChainStep; }
  const StepOutcome& lastStep() const override { return lastStep_; }

  const DragState& drag() const override { return drag_; }
  std::string_view UndoneNotice() const override { return kChainUndoneNotice; }
  std::unique_ptr<Program> Clone() const override { return std::make_unique<ChainProgram>(*this); }
  void Restore(const Program& kept) override { RestoreFrom(*this, kept); }
  void Draw(DrawSurface& frame) const override;
  // Where the window stands, as the last Window, Start or Place said; twips.
  float WindowLeft() const { return left_; }
  float WindowTop() const { return top_; }
  std::optional<WindowPlace> windowPlace() const override { return WindowPlace{left_, top_}; }
  // Where the last tick found it, as the push reckons it; 32 bits, since a
  // window on a second screen lies beyond 16.
  std::int32_t LastLeft() const { return lastLeft_; }
  std::int32_t LastTop() const { return lastTop_; }

 private:
  // Tick: clear, push from the window's movement, step, draw, then the drag
  // override. Start: remembers the window there and builds the chain,
  // keeping a drag begun before it. Restart: a new program with its window
  // where it stands now. Type and Set are the box's, and change nothing here.
  void Handle(const Command& command, DrawSurface& frame) override;
  // Everything as a new program has it, but for the window at (left, top).
  void Reset(float left, float top);
  void Tick(DrawSurface& frame);
  void Load(float left, float top);
  void TrackWindowMotion();
  void PlaceWindow(float left, float top);

  World world_{};
  DragState drag_{};
  float left_ = 0.0f, top_ = 0.0f;
  std::int32_t lastLeft_ = 0;
  std::int32_t lastTop_ = 0;
  StepOutcome lastStep_;
};

}  // namespace elastica
