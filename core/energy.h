// Where the energy goes: the world's kinetic energy, its energy in gravity
// and in its springs, reckoned from its 32-bit values widened to binary64,
// every operation in binary64 in the order written, each sum from 0 in
// slot order. Units are the world's: mass times pixels squared per tick
// squared. Nothing here feeds back into the world.
#pragma once

#include <limits>

#include "core/physics.h"
#include "core/world.h"

namespace elastica {

// Where gravity's energy counts from: the floor of both boxes, pixels.
inline constexpr double kEnergyFloorY = 500.0;

// What an energy past the binary64 range reads as where its parts do not
// agree (infinity less infinity): the quiet NaN with its sign bit clear,
// 7FF8000000000000, on every processor.
inline constexpr double kEnergyNaN = std::numeric_limits<double>::quiet_NaN();

struct Energies {
  double kinetic = 0;  // sum of 0.5 * Mass * (vx * vx + vy * vy) over the free masses
  double gravity = 0;  // sum of pull * (500 - y) over the free masses
  double springs = 0;  // sum of 0.5 * Stiffness * d * d over the springs in use
  double total = 0;    // kinetic + gravity + springs
};

// d is a spring's length (its end A's position minus its end B's) less
// its rest length; pull is what the step adds to a mass's downward force.
Energies WorldEnergies(const World& world, const StepForm& form);

}  // namespace elastica
