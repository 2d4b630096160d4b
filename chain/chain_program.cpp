#include "chain/chain_program.h"

#include "chain/chain_scene.h"
#include "core/guarded_step.h"
#include "core/rounding.h"
#include "programs/pointer_commands.h"
#include "view/scene_drawing.h"

namespace elastica {

ChainProgram::ChainProgram() { Reset(0.0f, 0.0f); }

void ChainProgram::Reset(float left, float top) {
  world_ = {};
  // The drag's rules are the user's choice: a restart keeps them.
  const DragRules rules = drag_.Rules;
  drag_ = {};
  drag_.Rules = rules;
  lastStep_ = {};
  Load(left, top);
}

void ChainProgram::Handle(const Command& c, DrawSurface& frame) {
  if (TakePointer(c, drag_, world_.Masses)) return;
  switch (c.op) {
    case Op::Tick:
      Tick(frame);
      break;
    case Op::Window:
      left_ = c.x;
      top_ = c.y;
      break;
    case Op::Start:
      Load(c.x, c.y);
      break;
    case Op::Place:
      PlaceWindow(c.x, c.y);
      break;
    case Op::Restart:
      Reset(left_, top_);
      break;
    case Op::Press:
    case Op::Move:
    case Op::Release:
    case Op::Drag:
    case Op::Type:
    case Op::Set:
      break;
  }
}

void ChainProgram::Load(float left, float top) {
  PlaceWindow(left, top);
  BuildChainScene(world_);
}

void ChainProgram::PlaceWindow(float left, float top) {
  left_ = left;
  top_ = top;
  lastLeft_ = RoundHalfEven<std::int32_t>(left);
  lastTop_ = RoundHalfEven<std::int32_t>(top);
}

void ChainProgram::TrackWindowMotion() {
  // Previous minus current: moving the window right pushes the chain left.
  world_.FramePush.x = float((double(lastLeft_) - double(left_)) / kTwipsPerUnitPush);
  world_.FramePush.y = float((double(lastTop_) - double(top_)) / kTwipsPerUnitPush);
  lastLeft_ = RoundHalfEven<std::int32_t>(left_);
  lastTop_ = RoundHalfEven<std::int32_t>(top_);
}

void ChainProgram::Tick(DrawSurface& frame) {
  frame.Clear();
  TrackWindowMotion();
  lastStep_ = StepWorldOrUndo(world_, stepForm());
  DrawScene(world_, sceneForm(), frame);
  ApplyDrag(drag_, world_.Masses);
}

void ChainProgram::Draw(DrawSurface& frame) const {
  frame.Clear();
  DrawScene(world_, sceneForm(), frame);
}

}  // namespace elastica
