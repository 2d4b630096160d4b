// The plain records the world is made of. Declarations only.
#pragma once

#include <cstdint>

#include "core/vector.h"

namespace elastica {

// Index of a slot in one of the world's tables.
using SlotIndex = std::int16_t;

struct PointMass {
  float Mass;
  Vector3 Position;  // pixels
  Vector3 Velocity;  // pixels per tick
  Vector3 Force;     // accumulated during the current tick, cleared on integration

  friend bool operator==(const PointMass&, const PointMass&) = default;
};

struct Spring {
  SlotIndex EndA;
  SlotIndex EndB;
  float Stiffness;   // force per pixel away from the rest length
  float Damping;     // force per pixel-per-tick of closing speed
  float RestLength;  // pixels

  friend bool operator==(const Spring&, const Spring&) = default;
};

// A wall acts along the whole infinite line through Start and End; the inside
// of the box lies on the negative side (to the right of Start->End on screen).
struct Wall {
  Vector3 Start;
  Vector3 End;
  float Friction;  // factor on the velocity along the wall
  float Bounce;    // factor on the velocity across the wall, which is also reversed

  friend bool operator==(const Wall&, const Wall&) = default;
};

}  // namespace elastica
