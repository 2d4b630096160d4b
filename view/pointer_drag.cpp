#include "view/pointer_drag.h"

#include "core/rounding.h"

namespace elastica {

void PressPointer(DragState& drag, const MassTable& masses, float x, float y) {
  drag.Dragging = true;
  drag.PointerPos.x = x;
  drag.PointerPos.y = y;
  for (SlotIndex i = 0; i < kFreeMasses; ++i) {
    if (VecDistance(masses[i].Position, drag.PointerPos) < kGrabRadius) {
      drag.DragIndex = i;
      return;
    }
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

void ApplyDrag(const DragState& drag, MassTable& masses) {
  if (!drag.Dragging) {
    return;
  }
  PointMass& m = masses[drag.DragIndex];
  m.Position.x = float(drag.PointerX);
  m.Position.y = float(drag.PointerY);
  m.Velocity.x = float(drag.PointerDX);
  m.Velocity.y = float(drag.PointerDY);
}

}  // namespace elastica
