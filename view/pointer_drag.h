// Grabbing, holding and flinging a free mass with the pointer.
#pragma once

#include <cstdint>

#include "core/world.h"

namespace elastica {

// A press grabs a free mass whose centre lies strictly closer than this, pixels.
inline constexpr float kGrabRadius = 10.0f;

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

  friend bool operator==(const DragState&, const DragState&) = default;
};

// Starts a drag (hit or miss) and picks the lowest free slot within the grab
// radius; a miss keeps DragIndex.
void PressPointer(DragState& drag, const MassTable& masses, float x, float y);

// Records the pointer's position and its movement since the previous move,
// with or without a drag; whole pixels, halves to even, saturating at 16 bits.
void MovePointer(DragState& drag, float x, float y);

void ReleasePointer(DragState& drag);

// During a drag, puts the dragged mass at the pointer with the pointer's last
// movement, reversed, as its velocity.
void ApplyDrag(const DragState& drag, MassTable& masses);

}  // namespace elastica
