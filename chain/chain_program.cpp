#include "chain/chain_program.h"

#include "chain/chain_scene.h"
#include "core/guarded_step.h"
#include "core/rounding.h"
#include "view/scene_drawing.h"

namespace elastica {

void ChainProgram::Load(float left, float top) {
  RememberWindow(left, top);
  BuildChainScene(world_);
}

void ChainProgram::Restart(float left, float top) {
  *this = ChainProgram();
  Load(left, top);
}

void ChainProgram::RememberWindow(float left, float top) {
  lastLeft_ = RoundHalfEven<std::int32_t>(left);
  lastTop_ = RoundHalfEven<std::int32_t>(top);
}

void ChainProgram::TrackWindowMotion(float left, float top) {
  // Previous minus current: moving the window right pushes the chain left.
  world_.FramePush.x = float((double(lastLeft_) - double(left)) / kTwipsPerUnitPush);
  world_.FramePush.y = float((double(lastTop_) - double(top)) / kTwipsPerUnitPush);
  RememberWindow(left, top);
}

void ChainProgram::Tick(DrawSurface& surface, float left, float top) {
  surface.Clear();
  TrackWindowMotion(left, top);
  stepUndone_ = StepWorldOrUndo(world_, kChainStep);
  DrawScene(world_, kChainScene, surface);
  ApplyDrag(drag_, world_.Masses);
}

void ChainProgram::Press(float x, float y) { PressPointer(drag_, world_.Masses, x, y); }

void ChainProgram::Move(float x, float y) { MovePointer(drag_, x, y); }

void ChainProgram::Release() { ReleasePointer(drag_); }

}  // namespace elastica
