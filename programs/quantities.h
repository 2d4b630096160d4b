// The quantities of the world a user reads, graphs or prints: each named as
// the user writes it ("m1.y", "s3.extension"), with its unit and what it
// is, reckoned in binary64 from the world's floats exactly as written
// below, so that an independent model gives the same bits. Masses count
// from 1 as the keys 1 to 4 take them (slot N-1), springs from 1 in the
// springs table's order. This table is the one place they are listed:
// the trace tool's help and the manual pages are made from it or checked
// against it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/physics.h"
#include "core/world.h"

namespace elastica {

enum class Measure : std::uint8_t {
  Tick,          // tick: the ticks since the start
  Time,          // t = tick / 64, seconds
  X,             // mN.x, the world's float, pixels
  Y,             // mN.y
  Vx,            // mN.vx, pixels per tick
  Vy,            // mN.vy
  Speed,         // mN.speed = sqrt(vx * vx + vy * vy)
  Kinetic,       // mN.kinetic = 0.5 * Mass * (vx * vx + vy * vy)
  Gravity,       // mN.gravity = pull * (500 - y), the pull as the step adds it
  Length,        // sK.length = sqrt(dx * dx + dy * dy), d from end B to end A
  Extension,     // sK.extension = length - RestLength
  SpringEnergy,  // sK.energy = 0.5 * Stiffness * extension * extension
  KineticTotal,  // kinetic: the masses' kinetic, summed from 0 in order
  GravityTotal,  // gravity: likewise
  SpringsTotal,  // springs: the springs' energy, likewise
  Total,         // total = kinetic + gravity + springs
};

struct Quantity {
  Measure measure = Measure::Tick;
  SlotIndex slot = 0;  // the mass's or the spring's, for theirs

  friend bool operator==(const Quantity&, const Quantity&) = default;
};

// Every quantity of a program whose step has this form, in the table's
// order: tick, t, each mass's, each spring's, the four totals.
std::vector<Quantity> QuantitiesOf(const StepForm& form);
// "m1.y"; "tick", "t", "kinetic" and so on for the others.
std::string QuantityName(const Quantity& quantity);
// Its unit as an axis names it: "px", "px/tick", "mass px^2/tick^2".
std::string_view QuantityUnit(const Quantity& quantity);
// What it is, in a menu's help: "mass 1's position down, from the
// picture's top (px)".
std::string QuantityMeaning(const Quantity& quantity);
// The quantity of that name in a program of this form; none for another.
std::optional<Quantity> QuantityNamed(std::string_view name, const StepForm& form);

// Its value at tick `tick`, the world as it stands after that tick's step.
// A NaN reads as the one NaN of the energies (kEnergyNaN).
double QuantityValue(const Quantity& quantity, std::uint64_t tick, const World& world,
                     const StepForm& form);

// The table in words, a line a kind, for a --help: "  mN.x  px  ...".
std::string QuantityHelp();

}  // namespace elastica
