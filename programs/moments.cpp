#include "programs/moments.h"

#include <cassert>
#include <cmath>

namespace elastica {

bool MassesStill(const World& world) {
  for (SlotIndex i = 0; i < kFreeMasses; ++i) {
    const Vector3& v = world.Masses[i].Velocity;
    if (!(std::hypot(v.x, v.y) < kStillSpeed)) return false;
  }
  return true;
}

void MomentFinder::Begin() {
  sinceActed_ = Never();
  stillTicks_ = 0;
  undone_ = false;
}

void MomentFinder::Find(MomentKind kind, int mass, int wall) {
  assert(count_ < found_.size());
  found_[count_++] = {
      .tick = ticks_, .kind = kind, .mass = std::int8_t(mass), .wall = std::int8_t(wall)};
}

void MomentFinder::Tick(const World& world, const StepOutcome& step) {
  ++ticks_;
  for (SlotIndex m = 0; m < kFreeMasses; ++m) {
    for (SlotIndex w = 0; w < kWallsInUse; ++w) {
      const auto bit = std::size_t(ContactBit(m, w));
      std::uint8_t& since = sinceActed_[bit];
      if ((step.contacts >> bit & 1u) != 0) {
        if (since == kNever || since >= kContactQuietTicks) Find(MomentKind::Contact, m, w);
        since = 0;
      } else if (since != kNever && since < kContactQuietTicks) {
        ++since;
      }
    }
  }
  if (step.undone && !undone_) Find(MomentKind::Undone);
  undone_ = step.undone;
  stillTicks_ = MassesStill(world) ? stillTicks_ + 1 : 0;
  if (stillTicks_ == kRestTicks) Find(MomentKind::AtRest);
}

void MomentFinder::Took(const Command& command, const World& world, const DragState& drag,
                        const StepOutcome& step) {
  count_ = 0;
  switch (command.op) {
    case Op::Tick:
      Tick(world, step);
      break;
    case Op::Restart:
      Begin();
      Find(MomentKind::Restart);
      break;
    case Op::Set:
      Find(MomentKind::Set);
      break;
    case Op::Drag:
      if (drag.Rules != rules_) Find(MomentKind::DragRules);
      break;
    case Op::Press:
    case Op::Move:
    case Op::Release:
    case Op::Window:
    case Op::Start:
    case Op::Type:
    case Op::Place:
      break;
  }
  rules_ = drag.Rules;
  const int held = drag.Dragging ? int(drag.DragIndex) : -1;
  if (held != held_) {
    if (held_ >= 0) Find(MomentKind::LetGo, held_);
    if (held >= 0) Find(MomentKind::Grab, held);
    held_ = held;
  }
}

}  // namespace elastica
