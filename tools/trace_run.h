// Running a checked script through the program objects, headless.
#pragma once

#include <cstdint>

#include "core/world.h"
#include "tools/script_player.h"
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

struct RunResult {
  enum class Outcome : std::uint8_t { Ran, SinkStopped, Differs } outcome = Outcome::Ran;
  Difference difference;  // when it Differs
};

// Loads the scene's program (the window at (0, 0) twips, unless the script
// starts elsewhere) and runs the commands.
RunResult RunScript(Scene scene, const Script& script, TraceSink& sink);

}  // namespace elastica::trace
