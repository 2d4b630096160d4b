// The whole simulated world of one program: its tables and program-wide values.
#pragma once

#include "core/kinex_objects.h"
#include "core/table.h"
#include "core/vector.h"

namespace elastica {

inline constexpr std::size_t kMassSlots = 11;
inline constexpr std::size_t kSpringSlots = 6;
inline constexpr std::size_t kWallSlots = 5;

// Slots 0 to 3 of Masses are the free masses in both programs: only they
// receive gravity, are integrated and can be grabbed.
inline constexpr SlotIndex kFreeMasses = 4;
// Walls 0 to 3 act on every free mass; slot 4 is never used.
inline constexpr SlotIndex kWallsInUse = 4;

using MassTable = Table<PointMass, kMassSlots>;
using SpringTable = Table<Spring, kSpringSlots>;
using WallTable = Table<Wall, kWallSlots>;

// The parameters the box scene is built and stepped from.
struct Params {
  float Weight;
  float Friction;
  float Bounce;
  float Damping;
  float SpringK;
  float RestLength;
  float Gravity;

  friend bool operator==(const Params&, const Params&) = default;
};

// Each program owns one World for its whole run; a new one is all zeros.
struct World {
  MassTable Masses{};
  SpringTable Springs{};
  WallTable Walls{};
  Params WorldParams{};
  Vector3 FramePush{};

  friend bool operator==(const World&, const World&) = default;
};

}  // namespace elastica
