// Giving a program its commands in a test: a frame only where one is drawn.
#pragma once

#include "programs/command.h"
#include "programs/program.h"
#include "view/draw_surface.h"
#include "view/null_surface.h"

namespace elastica::testing {

inline void Give(Program& program, const Command& command) {
  NullSurface nowhere;
  program.Take(command, nowhere);
}

inline void Tick(Program& program, DrawSurface& frame) { program.Take(TickCommand(), frame); }

// The chain's tick with its window at (left, top) twips.
inline void TickAt(Program& program, DrawSurface& frame, float left, float top) {
  Give(program, WindowCommand(left, top));
  Tick(program, frame);
}

}  // namespace elastica::testing
