#include "programs/quantities.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/energy.h"
#include "programs/tick_pacer.h"

namespace elastica {

namespace {

struct MeasureInfo {
  Measure measure;
  std::string_view suffix;  // after "mN." or "sK.", or the whole name
  std::string_view unit;
  std::string_view meaning;
};

constexpr std::string_view kEnergyUnit = "mass px^2/tick^2";

constexpr std::array<MeasureInfo, 16> kMeasures{{
    {Measure::Tick, "tick", "ticks", "ticks since the start"},
    {Measure::Time, "t", "s", "seconds since the start: tick / 64"},
    {Measure::X, "x", "px", "mass N's position across, from the picture's left"},
    {Measure::Y, "y", "px", "mass N's position down, from the picture's top"},
    {Measure::Vx, "vx", "px/tick", "mass N's velocity across"},
    {Measure::Vy, "vy", "px/tick", "mass N's velocity down"},
    {Measure::Speed, "speed", "px/tick", "sqrt(vx * vx + vy * vy)"},
    {Measure::Kinetic, "kinetic", kEnergyUnit, "0.5 * Mass * (vx * vx + vy * vy)"},
    {Measure::Gravity, "gravity", kEnergyUnit, "pull * (500 - y), from the floor's line"},
    {Measure::Length, "length", "px", "spring K's length, sqrt(dx * dx + dy * dy)"},
    {Measure::Extension, "extension", "px", "length - RestLength"},
    {Measure::SpringEnergy, "energy", kEnergyUnit, "0.5 * Stiffness * extension * extension"},
    {Measure::KineticTotal, "kinetic", kEnergyUnit, "the masses' kinetic, summed in order"},
    {Measure::GravityTotal, "gravity", kEnergyUnit, "the masses' gravity, summed in order"},
    {Measure::SpringsTotal, "springs", kEnergyUnit, "the springs' energy, summed in order"},
    {Measure::Total, "total", kEnergyUnit, "kinetic + gravity + springs"},
}};

const MeasureInfo& InfoOf(Measure measure) { return kMeasures[std::size_t(measure)]; }

bool OfAMass(Measure m) { return m >= Measure::X && m <= Measure::Gravity; }
bool OfASpring(Measure m) { return m >= Measure::Length && m <= Measure::SpringEnergy; }

double SpringLength(const World& world, SlotIndex slot) {
  const Spring& spring = world.Springs[slot];
  const Vector3& a = world.Masses[spring.EndA].Position;
  const Vector3& b = world.Masses[spring.EndB].Position;
  const double dx = double(a.x) - double(b.x), dy = double(a.y) - double(b.y);
  return std::sqrt(dx * dx + dy * dy);
}

double Reckon(const Quantity& q, std::uint64_t tick, const World& world, const StepForm& form) {
  const PointMass& mass = world.Masses[OfAMass(q.measure) ? q.slot : SlotIndex(0)];
  const double vx = mass.Velocity.x, vy = mass.Velocity.y;
  switch (q.measure) {
    case Measure::Tick:
      return double(tick);
    case Measure::Time:
      return double(tick) / kTicksPerSecond;
    case Measure::X:
      return mass.Position.x;
    case Measure::Y:
      return mass.Position.y;
    case Measure::Vx:
      return vx;
    case Measure::Vy:
      return vy;
    case Measure::Speed:
      return std::sqrt(vx * vx + vy * vy);
    case Measure::Kinetic:
      return 0.5 * double(mass.Mass) * (vx * vx + vy * vy);
    case Measure::Gravity:
      return GravityPull(world, form, mass) * (kEnergyFloorY - double(mass.Position.y));
    case Measure::Length:
      return SpringLength(world, q.slot);
    case Measure::Extension:
      return SpringLength(world, q.slot) - double(world.Springs[q.slot].RestLength);
    case Measure::SpringEnergy: {
      const double extension =
          SpringLength(world, q.slot) - double(world.Springs[q.slot].RestLength);
      return 0.5 * double(world.Springs[q.slot].Stiffness) * extension * extension;
    }
    case Measure::KineticTotal:
      return WorldEnergies(world, form).kinetic;
    case Measure::GravityTotal:
      return WorldEnergies(world, form).gravity;
    case Measure::SpringsTotal:
      return WorldEnergies(world, form).springs;
    case Measure::Total:
      return WorldEnergies(world, form).total;
  }
  return 0;
}

}  // namespace

std::vector<Quantity> QuantitiesOf(const StepForm& form) {
  std::vector<Quantity> all{{Measure::Tick, 0}, {Measure::Time, 0}};
  for (SlotIndex slot = 0; slot < kFreeMasses; ++slot) {
    for (Measure m = Measure::X; m <= Measure::Gravity; m = Measure(int(m) + 1)) {
      all.push_back({m, slot});
    }
  }
  for (SlotIndex slot = 0; slot < form.springsInUse; ++slot) {
    for (Measure m = Measure::Length; m <= Measure::SpringEnergy; m = Measure(int(m) + 1)) {
      all.push_back({m, slot});
    }
  }
  for (Measure m = Measure::KineticTotal; m <= Measure::Total; m = Measure(int(m) + 1)) {
    all.push_back({m, 0});
  }
  return all;
}

std::string QuantityName(const Quantity& quantity) {
  const std::string_view suffix = InfoOf(quantity.measure).suffix;
  if (OfAMass(quantity.measure))
    return "m" + std::to_string(quantity.slot + 1) + "." + std::string(suffix);
  if (OfASpring(quantity.measure))
    return "s" + std::to_string(quantity.slot + 1) + "." + std::string(suffix);
  return std::string(suffix);
}

std::string_view QuantityUnit(const Quantity& quantity) { return InfoOf(quantity.measure).unit; }

std::string QuantityMeaning(const Quantity& quantity) {
  std::string meaning(InfoOf(quantity.measure).meaning);
  // "mass N's" and "spring K's" for this one's number.
  for (const std::string_view whose : {"mass N", "spring K"}) {
    const std::size_t at = meaning.find(whose);
    if (at != std::string::npos) {
      meaning.replace(at + whose.size() - 1, 1, std::to_string(quantity.slot + 1));
    }
  }
  return meaning + " (" + std::string(InfoOf(quantity.measure).unit) + ")";
}

std::optional<Quantity> QuantityNamed(std::string_view name, const StepForm& form) {
  for (const Quantity& quantity : QuantitiesOf(form)) {
    if (QuantityName(quantity) == name) return quantity;
  }
  return std::nullopt;
}

double QuantityValue(const Quantity& quantity, std::uint64_t tick, const World& world,
                     const StepForm& form) {
  const double value = Reckon(quantity, tick, world, form);
  return std::isnan(value) ? kEnergyNaN : value;
}

std::string QuantityHelp() {
  std::string help;
  for (const MeasureInfo& info : kMeasures) {
    std::string line = "  ";
    if (OfAMass(info.measure)) line += "mN.";
    if (OfASpring(info.measure)) line += "sK.";
    line += info.suffix;
    line.resize(std::max<std::size_t>(line.size() + 1, 16), ' ');
    line += std::string(info.unit);
    line.resize(std::max<std::size_t>(line.size() + 1, 34), ' ');
    help += line + std::string(info.meaning) + "\n";
  }
  help += "  (N from 1 to " + std::to_string(kFreeMasses) + "; K from 1 to " +
          std::to_string(kBoxStep.springsInUse) + " in wobble, 1 to " +
          std::to_string(kChainStep.springsInUse) + " in chain)\n";
  return help;
}

}  // namespace elastica
