// Grabbing, holding and flinging a free mass with the pointer.
#pragma once

#include <cstdint>

#include "core/world.h"

namespace elastica {

// A press grabs a free mass whose centre lies strictly closer than this, pixels.
inline constexpr float kGrabRadius = 10.0f;

// The rules a drag follows. Classic: a press anywhere takes hold of a mass
// (the one under it, else the one taken last), and a held mass is given the
// pointer's last movement reversed on every tick. Natural: a press takes
// hold only of the mass under it, and a held mass moves with the pointer,
// its velocity the pointer's movement over the last tick.
enum class DragRules : std::uint8_t { Classic, Natural };

struct DragState {
  bool Dragging;
  // Carries over from one drag to the next.
  SlotIndex DragIndex;
  // The latest move, whole pixels.
  std::int16_t PointerX;
  std::int16_t PointerY;
  // The previous move minus the latest.
  std::int16_t PointerDX;
  std::int16_t PointerDY;
  // The latest press, unrounded.
  Vector3 PointerPos;
  DragRules Rules;
  // Natural rules: where the held mass was put last, whole pixels.
  std::int16_t HeldX;
  std::int16_t HeldY;

  friend bool operator==(const DragState&, const DragState&) = default;
};

// Classic rules: starts a drag (hit or miss) and picks the lowest free slot
// within the grab radius; a miss keeps DragIndex. Natural rules: the
// pointer is where the press is, rounded as a move rounds it, and only a hit
// starts a drag, holding the mass there; a miss lets go and keeps
// DragIndex.
void PressPointer(DragState& drag, const MassTable& masses, float x, float y);

// Records the pointer's position and its movement since the previous move,
// with or without a drag; whole pixels, halves to even, saturating at 16 bits.
void MovePointer(DragState& drag, float x, float y);

void ReleasePointer(DragState& drag);

// During a drag, puts the dragged mass at the pointer. Classic rules: with
// the pointer's last movement, reversed, as its velocity. Natural rules:
// with its movement since the last tick as its velocity, and the mass is
// held there from now on.
void ApplyDrag(DragState& drag, MassTable& masses);

// Other rules from now on: a drag in progress is let go, nothing else changes.
void SwitchDragRules(DragState& drag, DragRules rules);

}  // namespace elastica
