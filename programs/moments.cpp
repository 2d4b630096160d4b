#include "programs/moments.h"

#include <bit>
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
  quieting_ = 0;
  stillTicks_ = 0;
  movingTicks_ = 0;
  undone_ = false;
}

void MomentFinder::Find(MomentKind kind, int mass, int wall) {
  assert(count_ < found_.size());
  found_[count_++] = {
      .tick = ticks_, .kind = kind, .mass = std::int8_t(mass), .wall = std::int8_t(wall)};
}

void MomentFinder::Tick(const World& world, const StepOutcome& step) {
  ++ticks_;
  // Mass by mass, wall by wall: the bits in order.
  for (unsigned bits = unsigned(step.contacts | quieting_); bits != 0; bits &= bits - 1) {
    const int bit = std::countr_zero(bits);
    std::uint8_t& since = sinceActed_[std::size_t(bit)];
    const WallContacts mask = WallContacts(1u << unsigned(bit));
    if ((step.contacts & mask) != 0) {
      if (since == kNever || since >= kContactQuietTicks) {
        Find(MomentKind::Contact, bit / int(kWallsInUse), bit % int(kWallsInUse));
      }
      since = 0;
      quieting_ |= mask;
    } else if (++since >= kContactQuietTicks) {
      quieting_ &= WallContacts(~mask);
    }
  }
  if (step.undone && !undone_) Find(MomentKind::Undone);
  undone_ = step.undone;
  // Counted up to the rest, which is found once, on the tick it is reached.
  const bool still = MassesStill(world);
  if (atRest()) {
    movingTicks_ = still ? 0 : movingTicks_ + 1;
    if (movingTicks_ == kMovingTicks) stillTicks_ = 0;
  } else if (!still) {
    stillTicks_ = 0;
  } else if (++stillTicks_ == kRestTicks) {
    movingTicks_ = 0;
    Find(MomentKind::AtRest);
  }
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
