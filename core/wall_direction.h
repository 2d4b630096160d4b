// The world step's shortcut: a wall's unit direction, worked out once per
// step instead of once for every mass that the wall tests.
#pragma once

#include "core/kinex_objects.h"

namespace elastica {

// VecNormalize(End - Start): the direction CollideWall uses.
Vector3 WallDirection(const Wall& wall);

// CollideWall with the wall's direction d = WallDirection(wall) given.
void CollideWall(const Wall& wall, Vector3 d, PointMass& mass);

}  // namespace elastica
