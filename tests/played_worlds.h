// Sessions played for a test: ticks, the worlds a script gives tick by
// tick, and a recording with a drag in it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/world.h"
#include "script/script_player.h"
#include "script/trace_run.h"
#include "script/trace_script.h"
#include "session/session.h"
#include "tests/temp_recording.h"
#include "view/null_surface.h"

namespace elastica {

inline void Ticks(Session& session, int n) {
  for (int i = 0; i < n; ++i) session.Tick();
}

// The world at each tick of a script played straight through, and at its
// end, after the lines that follow its last tick.
inline std::vector<World> WorldsOf(Scene scene, const std::string& text, World* end = nullptr) {
  trace::ScriptResult read = trace::ParseScript(text, scene);
  EXPECT_TRUE(read.ok()) << read.error;
  std::unique_ptr<Program> program = trace::MakeProgram(scene);
  trace::ScriptPlayer player(read.script, *program);
  NullSurface none;
  std::vector<World> worlds{program->world()};
  for (;;) {
    const trace::ScriptPlayer::Step step = player.Next(none);
    EXPECT_NE(step, trace::ScriptPlayer::Step::Differs) << "line " << player.difference().line;
    if (step != trace::ScriptPlayer::Step::Ticked) break;
    worlds.push_back(program->world());
  }
  if (end != nullptr) *end = program->world();
  return worlds;
}

// A recording of a drag of mass 1 and the chain's window moved, played
// straight through.
inline std::string RecordingWithADrag(Scene scene) {
  testing::TempRecording file;
  Session session(scene);
  EXPECT_EQ(session.StartRecording(file.Recorder(scene), true), "");
  Ticks(session, 100);
  session.TakeFromUser(PressCommand(330, 380));
  session.TakeFromUser(WindowCommand(2000, 1500));
  for (int i = 0; i < 20; ++i) {
    session.TakeFromUser(MoveCommand(float(330 - 5 * i), float(380 - 6 * i)));
    session.Tick();
  }
  session.TakeFromUser(ReleaseCommand());
  Ticks(session, 1200);
  session.StopRecording();
  return file.Text();
}

}  // namespace elastica
