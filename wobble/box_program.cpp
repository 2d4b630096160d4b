#include "wobble/box_program.h"

#include "core/guarded_step.h"
#include "view/scene_drawing.h"
#include "wobble/box_scene.h"
#include "wobble/lenient_number.h"

namespace elastica {

BoxProgram::BoxProgram() {
  for (int i = 0; i < kOptionBoxes; ++i) {
    texts_[std::size_t(i)] = kOptionInitialTexts[std::size_t(i)];
  }
}

void BoxProgram::Load() {
  SetDefaultParams(world_.WorldParams);
  BuildBoxScene(world_);
}

void BoxProgram::Restart() {
  *this = BoxProgram();
  Load();
}

void BoxProgram::Tick(DrawSurface& surface) {
  surface.Clear();
  stepUndone_ = StepWorldOrUndo(world_, kBoxStep);
  DrawScene(world_, kBoxScene, surface);
  ApplyDrag(drag_, world_.Masses);
}

void BoxProgram::Press(float x, float y) { PressPointer(drag_, world_.Masses, x, y); }

void BoxProgram::Move(float x, float y) { MovePointer(drag_, x, y); }

void BoxProgram::Release() { ReleasePointer(drag_); }

void BoxProgram::SetOptionText(int box, std::string_view text) {
  texts_.at(std::size_t(box)) = text;
}

const std::string& BoxProgram::OptionText(int box) const { return texts_.at(std::size_t(box)); }

void BoxProgram::ApplyOptions() {
  Params& p = world_.WorldParams;
  // Box order; each value is stored before the next box is read.
  float* const targets[kOptionBoxes] = {&p.Weight,  &p.Friction, &p.Bounce,
                                        &p.Damping, &p.SpringK,  &p.Gravity};
  for (int i = 0; i < kOptionBoxes; ++i) {
    *targets[i] = float(LenientNumber(texts_[std::size_t(i)]));
  }
  BuildBoxScene(world_);
  if (stepUndone_) {
    // The velocities the world ran away with are not worth keeping.
    for (SlotIndex i = 0; i < kFreeMasses; ++i) {
      world_.Masses[i].Velocity = VecMake(0.0f, 0.0f, 0.0f);
    }
  }
}

}  // namespace elastica
