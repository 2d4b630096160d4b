#include "core/physics.h"

namespace elastica {

Vector3 WallDirection(const Wall& wall) { return VecNormalize(VecSub(wall.End, wall.Start)); }

WallsInStep WallsOf(const WallTable& walls) {
  WallsInStep inStep;
  for (SlotIndex w = 0; w < kWallsInUse; ++w) {
    inStep[std::size_t(w)] = {walls[w], WallDirection(walls[w])};
  }
  return inStep;
}

bool CollideWall(const Wall& wall, Vector3 d, PointMass& mass) {
  const Vector3 r1 = VecSub(mass.Position, wall.Start);
  const Vector3 r2 = VecSub(VecAdd(mass.Position, mass.Velocity), wall.Start);

  // The unit z of each cross product tells the side: floor -1 inside, 0 on
  // the line, and 1 or 0 outside (a unit z of 0.99999994 floors to 0).
  const Vector3 u1 = VecNormalize(VecCross(r1, d));
  const Vector3 u2 = VecNormalize(VecCross(r2, d));
  if (VecSameCell(u1, u2)) {
    return false;
  }

  const Vector3 along = VecScale(VecProject(mass.Velocity, d), wall.Friction);
  const Vector3 across = VecScale(VecReject(mass.Velocity, d), wall.Bounce);
  mass.Velocity = VecSub(along, across);
  return true;
}

}  // namespace elastica
