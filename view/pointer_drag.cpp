#include "view/pointer_drag.h"

#include "core/rounding.h"

namespace elastica {

namespace {

// The lowest free slot within the grab radius of the press, if any.
bool Hit(const DragState& drag, const MassTable& masses, SlotIndex& slot) {
  for (SlotIndex i = 0; i < kFreeMasses; ++i) {
    if (VecDistance(masses[i].Position, drag.PointerPos) < kGrabRadius) {
      slot = i;
      return true;
    }
  }
  return false;
}

}  // namespace

void PressPointer(DragState& drag, const MassTable& masses, float x, float y) {
  drag.PointerPos.x = x;
  drag.PointerPos.y = y;
  if (drag.Rules == DragRules::Classic) {
    drag.Dragging = true;
    Hit(drag, masses, drag.DragIndex);
    return;
  }
  drag.PointerX = RoundHalfEven<std::int16_t>(x);
  drag.PointerY = RoundHalfEven<std::int16_t>(y);
  drag.Dragging = Hit(drag, masses, drag.DragIndex);
  if (drag.Dragging) {
    drag.HeldX = drag.PointerX;
    drag.HeldY = drag.PointerY;
  }
}

void MovePointer(DragState& drag, float x, float y) {
  // The differences are formed before the positions are overwritten.
  drag.PointerDX = RoundHalfEven<std::int16_t>(double(drag.PointerX) - double(x));
  drag.PointerDY = RoundHalfEven<std::int16_t>(double(drag.PointerY) - double(y));
  drag.PointerX = RoundHalfEven<std::int16_t>(x);
  drag.PointerY = RoundHalfEven<std::int16_t>(y);
}

void ReleasePointer(DragState& drag) { drag.Dragging = false; }

void ApplyDrag(DragState& drag, MassTable& masses) {
  if (!drag.Dragging) {
    return;
  }
  PointMass& m = masses[drag.DragIndex];
  m.Position.x = float(drag.PointerX);
  m.Position.y = float(drag.PointerY);
  if (drag.Rules == DragRules::Classic) {
    m.Velocity.x = float(drag.PointerDX);
    m.Velocity.y = float(drag.PointerDY);
    return;
  }
  // Differences of two 16-bit values, exact in an int, each rounded once.
  m.Velocity.x = float(int(drag.PointerX) - int(drag.HeldX));
  m.Velocity.y = float(int(drag.PointerY) - int(drag.HeldY));
  drag.HeldX = drag.PointerX;
  drag.HeldY = drag.PointerY;
}

void SwitchDragRules(DragState& drag, DragRules rules) {
  drag.Rules = rules;
  drag.Dragging = false;
}

}  // namespace elastica
