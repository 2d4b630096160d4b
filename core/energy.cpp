#include "core/energy.h"

#include <cmath>

namespace elastica {

Energies WorldEnergies(const World& world, const StepForm& form) {
  Energies e;
  for (SlotIndex i = 0; i < kFreeMasses; ++i) {
    const PointMass& m = world.Masses[i];
    const double vx = m.Velocity.x, vy = m.Velocity.y;
    e.kinetic += 0.5 * double(m.Mass) * (vx * vx + vy * vy);
    e.gravity += GravityPull(world, form, m) * (kEnergyFloorY - double(m.Position.y));
  }
  for (SlotIndex s = 0; s < form.springsInUse; ++s) {
    const Spring& spring = world.Springs[s];
    const Vector3& a = world.Masses[spring.EndA].Position;
    const Vector3& b = world.Masses[spring.EndB].Position;
    const double dx = double(a.x) - double(b.x), dy = double(a.y) - double(b.y);
    const double d = std::sqrt(dx * dx + dy * dy) - double(spring.RestLength);
    e.springs += 0.5 * double(spring.Stiffness) * d * d;
  }
  e.total = e.kinetic + e.gravity + e.springs;
  // Infinity less infinity is a NaN whose sign bit the processor chooses
  // (set on x86-64, clear on Arm and RISC-V): one NaN, the same bits and
  // text everywhere.
  for (double* value : {&e.kinetic, &e.gravity, &e.springs, &e.total}) {
    if (std::isnan(*value)) *value = kEnergyNaN;
  }
  return e;
}

}  // namespace elastica
