// The braced square of the box program and its default parameters.
#pragma once

#include "core/world.h"

namespace elastica {

// Every one of the seven parameters, whatever it held.
void SetDefaultParams(Params& params);

// Lays out the square, its springs and the four walls from world.WorldParams.
// Velocities, forces and z components are left as they are, so a rebuild of a
// moving square puts it back at its start with the velocities it had.
void BuildBoxScene(World& world);

}  // namespace elastica
