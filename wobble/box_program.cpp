#include "wobble/box_program.h"

#include "core/guarded_step.h"
#include "programs/lenient_number.h"
#include "programs/pointer_commands.h"
#include "view/scene_drawing.h"
#include "wobble/box_options.h"
#include "wobble/box_scene.h"

namespace elastica {

BoxProgram::BoxProgram() { Reset(); }

void BoxProgram::Reset() {
  world_ = {};
  // The drag's rules are the user's choice: a restart keeps them.
  const DragRules rules = drag_.Rules;
  drag_ = {};
  drag_.Rules = rules;
  for (int i = 0; i < kOptionBoxes; ++i) Type(i, kOptionInitialTexts[std::size_t(i)]);
  lastStep_ = {};
  SetDefaultParams(world_.WorldParams);
  WordOptions(kOptionInitialTexts);
  BuildBoxScene(world_);
}

void BoxProgram::Handle(const Command& c, DrawSurface& frame) {
  if (TakePointer(c, drag_, world_.Masses)) return;
  switch (c.op) {
    case Op::Tick:
      Tick(frame);
      break;
    case Op::Type:
      Type(c.box, c.text);
      break;
    case Op::Set:
      ApplyOptions();
      break;
    case Op::Restart:
      Reset();
      break;
    case Op::Press:
    case Op::Move:
    case Op::Release:
    case Op::Drag:
    case Op::Window:
    case Op::Start:
    case Op::Place:
      break;
  }
}

void BoxProgram::Type(int box, std::string_view text) {
  const auto i = std::size_t(box);
  texts_.at(i) = std::make_shared<const std::string>(text);
  std::size_t end = 0;
  numbers_.at(i) = float(LenientNumber(text, &end));
  whole_.at(i) = ReadWhole(text, end);
  readAs_.at(i).reset();
}

void BoxProgram::Tick(DrawSurface& frame) {
  frame.Clear();
  lastStep_ = StepWorldOrUndo(world_, stepForm());
  DrawScene(world_, sceneForm(), frame);
  ApplyDrag(drag_, world_.Masses);
}

void BoxProgram::ApplyOptions() {
  Params& p = world_.WorldParams;
  // Box order; each value is stored before the next box is read.
  float* const targets[kOptionBoxes] = {&p.Weight,  &p.Friction, &p.Bounce,
                                        &p.Damping, &p.SpringK,  &p.Gravity};
  for (int i = 0; i < kOptionBoxes; ++i) {
    const auto box = std::size_t(i);
    *targets[i] = numbers_[box];
    readAs_[box] = whole_[box] ? std::nullopt : std::optional<float>(numbers_[box]);
  }
  std::array<std::string_view, kOptionBoxes> texts;
  for (std::size_t box = 0; box < texts.size(); ++box) texts[box] = *texts_[box];
  WordOptions(texts);
  BuildBoxScene(world_);
  if (lastStep_.undone) {
    // The velocities the world ran away with are not worth keeping.
    for (SlotIndex i = 0; i < kFreeMasses; ++i) {
      world_.Masses[i].Velocity = VecMake(0.0f, 0.0f, 0.0f);
    }
  }
}

void BoxProgram::WordOptions(const std::array<std::string_view, kOptionBoxes>& texts) {
  outside_ = OptionsPastRanges(world_.WorldParams, texts);
  undoneNotice_ = BoxUndoneNotice(world_.WorldParams, outside_);
}

void BoxProgram::Draw(DrawSurface& frame) const {
  frame.Clear();
  DrawScene(world_, sceneForm(), frame);
}

}  // namespace elastica
