#include "core/physics.h"

namespace elastica {

void ApplySpring(MassTable& masses, const Spring& spring) {
  PointMass& a = masses[spring.EndA];
  PointMass& b = masses[spring.EndB];

  // The direction is normalised by the very length the force uses, taken
  // once from the one rounded difference.
  const Vector3 apart = VecSub(a.Position, b.Position);
  const float length = VecLength(apart);
  const Vector3 n = VecNormalizeWithLength(apart, length);

  const float stretch = spring.RestLength - length;
  const float rel = VecDot(VecSub(b.Velocity, a.Velocity), n);
  const float damp = rel * spring.Damping;
  const float elastic = stretch * spring.Stiffness;

  a.Force = VecAdd(a.Force, VecScale(n, elastic + damp));
  // Rounding to nearest is symmetric, so this is exactly the negation.
  b.Force = VecAdd(b.Force, VecScale(n, -elastic - damp));
}

}  // namespace elastica
