// What the pointer's commands do, the same in both programs: a press grabs
// the free mass under it, a move is remembered, a release lets go, and the
// drag's rules are switched.
#pragma once

#include "core/world.h"
#include "programs/command.h"
#include "view/pointer_drag.h"

namespace elastica {

// Takes a press, move, release or drag; false for any other command.
inline bool TakePointer(const Command& c, DragState& drag, const MassTable& masses) {
  switch (c.op) {
    case Op::Press:
      PressPointer(drag, masses, c.x, c.y);
      return true;
    case Op::Move:
      MovePointer(drag, c.x, c.y);
      return true;
    case Op::Release:
      ReleasePointer(drag);
      return true;
    case Op::Drag:
      SwitchDragRules(drag, c.box != 0 ? DragRules::Natural : DragRules::Classic);
      return true;
    default:
      return false;
  }
}

}  // namespace elastica
