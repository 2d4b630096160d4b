#include "core/physics.h"

namespace elastica {

void ApplySpring(MassTable& masses, const Spring& spring) {
  PointMass& a = masses[spring.EndA];
  PointMass& b = masses[spring.EndB];

  // The length is taken from the same rounded difference that the direction
  // is normalised from, so it is exactly the length step one divided by.
  const Vector3 apart = VecSub(a.Position, b.Position);
  const Vector3 n = VecNormalize(apart);
  const float length = VecLength(apart);

  const float stretch = spring.RestLength - length;
  const float rel = VecDot(VecSub(b.Velocity, a.Velocity), n);
  const float damp = rel * spring.Damping;
  const float elastic = stretch * spring.Stiffness;

  a.Force = VecAdd(a.Force, VecScale(n, elastic + damp));
  // Rounding to nearest is symmetric, so this is exactly the negation.
  b.Force = VecAdd(b.Force, VecScale(n, -elastic - damp));
}

}  // namespace elastica
