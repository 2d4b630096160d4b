// Running a checked script through the program objects.
#pragma once

#include <cstdint>

#include "core/world.h"
#include "tools/trace_script.h"

namespace elastica::trace {

// Receives the world after every tick.
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  // tick counts from 1; undone tells that this tick's step was undone.
  // Returns false to end the run there.
  virtual bool AfterTick(std::uint64_t tick, const World& world, bool undone) = 0;
};

// Loads the scene's program (the window at (0, 0) twips) and runs the
// commands; returns false when the sink ended the run.
bool RunScript(Scene scene, const Script& script, TraceSink& sink);

}  // namespace elastica::trace
