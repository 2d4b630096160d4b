// Running a checked script through a program object, headless.
#pragma once

#include <cstdint>
#include <memory>

#include "core/world.h"
#include "programs/program.h"
#include "script/script_player.h"
#include "script/trace_script.h"

namespace elastica::trace {

// A new program of the scene: the box, or the chain with its window at (0, 0).
std::unique_ptr<Program> MakeProgram(Scene scene);

// Receives the world after every tick: as the timeline holds a tick, right
// after its step and nothing after it, but at the script's last tick, which
// holds every command after it too.
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  // tick counts from 1; undone tells that this tick's step was undone.
  // Returns false to end the run there.
  virtual bool AfterTick(std::uint64_t tick, const World& world, bool undone) = 0;
  // Tick 0: the world after the commands before the first tick (or all of
  // them, in a script with none). Returns false to end the run there.
  virtual bool AtStart(const World& /*world*/) { return true; }
  // What watches every command the program takes, if anything does.
  virtual CommandWatcher* watcher() { return nullptr; }
};

struct RunResult {
  enum class Outcome : std::uint8_t { Ran, SinkStopped, Differs } outcome = Outcome::Ran;
  Difference difference;  // when it Differs
};

// Runs the script's commands through a new program of the scene.
RunResult RunScript(Scene scene, const Script& script, TraceSink& sink);

}  // namespace elastica::trace
