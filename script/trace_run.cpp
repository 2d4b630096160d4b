#include "script/trace_run.h"

#include "chain/chain_program.h"
#include "view/null_surface.h"
#include "wobble/box_program.h"

namespace elastica::trace {

std::unique_ptr<Program> MakeProgram(Scene scene) {
  if (scene == Scene::Box) return std::make_unique<BoxProgram>();
  return std::make_unique<ChainProgram>();
}

RunResult RunScript(Scene scene, const Script& script, TraceSink& sink) {
  const std::unique_ptr<Program> program = MakeProgram(scene);
  program->Watch(sink.watcher());
  NullSurface nowhere;
  ScriptPlayer player(script, *program);
  switch (player.UpToTick(nowhere)) {
    case ScriptPlayer::Step::Differs:
      return {.outcome = RunResult::Outcome::Differs, .difference = player.difference()};
    default:
      if (!sink.AtStart(program->world())) {
        return {.outcome = RunResult::Outcome::SinkStopped, .difference = {}};
      }
      break;
  }
  const std::uint64_t last = TickCount(script);
  std::uint64_t ticks = 0;
  for (;;) {
    switch (player.Next(nowhere)) {
      case ScriptPlayer::Step::Ticked: {
        const bool undone = program->StepUndone();
        // The last tick holds all that comes after it; an expect line there
        // that the world does not meet parts after its row.
        const bool parts =
            ++ticks == last && player.UpToTick(nowhere) == ScriptPlayer::Step::Differs;
        if (!sink.AfterTick(ticks, program->world(), undone)) {
          return {.outcome = RunResult::Outcome::SinkStopped, .difference = {}};
        }
        if (parts)
          return {.outcome = RunResult::Outcome::Differs, .difference = player.difference()};
        break;
      }
      case ScriptPlayer::Step::Paused:  // with no budget, never: a headless run goes on
        break;
      case ScriptPlayer::Step::Ended:
        return {};
      case ScriptPlayer::Step::Differs:
        return {.outcome = RunResult::Outcome::Differs, .difference = player.difference()};
    }
  }
}

}  // namespace elastica::trace
