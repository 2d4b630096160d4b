// Laying out the walls of a scene's box: both scenes build theirs alike.
#pragma once

#include <array>

#include "core/world.h"

namespace elastica {

// A wall's line from its start to its end, pixels.
struct WallLine {
  float startX, startY, endX, endY;
};

// Walls 0 to 3 along the given lines (clockwise on screen, so the inside lies
// on the negative side of each), all with the same friction and bounce.
inline void LayWalls(WallTable& walls, const std::array<WallLine, kWallsInUse>& lines,
                     float friction, float bounce) {
  for (SlotIndex w = 0; w < kWallsInUse; ++w) {
    const WallLine& line = lines[std::size_t(w)];
    Wall& wall = walls[w];
    wall.Start.x = line.startX;
    wall.Start.y = line.startY;
    wall.End.x = line.endX;
    wall.End.y = line.endY;
    wall.Friction = friction;
    wall.Bounce = bounce;
  }
}

}  // namespace elastica
