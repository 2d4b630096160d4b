// The page's recording, natively: what the page records through its
// session replays to the bit in the trace tool's own runner.
#include "web/page_recording.h"

#include <gtest/gtest.h>

#include <string>

#include "script/trace_run.h"

namespace elastica::web {
namespace {

// Runs a script's text through the trace tool's own path: what the desktop
// and the trace tool make of a recording.
bool ReplaysHeld(const std::string& text, Scene scene) {
  class Nothing final : public trace::TraceSink {
    bool AfterTick(std::uint64_t, const World&, bool) override { return true; }
  } sink;
  const trace::ScriptResult read = trace::ParseScript(text, scene);
  if (!read.ok()) {
    ADD_FAILURE() << read.Describe("recording");
    return false;
  }
  return trace::RunScript(scene, read.script, sink).outcome == trace::RunResult::Outcome::Ran;
}

void Ticks(Session& session, int n) {
  for (int i = 0; i < n; ++i) session.Tick();
}

TEST(PageRecording, TheUsersCommandsReplayToTheBit) {
  for (const Scene scene : {Scene::Box, Scene::Chain}) {
    Session session(scene);
    PageRecording recording;
    session.TakeFromUser(StartCommand(1500, 3000));
    Ticks(session, 10);
    ASSERT_EQ(recording.Start(session), "");
    EXPECT_TRUE(session.Recording());
    if (scene == Scene::Box) {
      session.TakeFromUser(TypeCommand(5, "0.2"));
      session.TakeFromUser(SetCommand());
    }
    Ticks(session, 30);
    session.TakeFromUser(PressCommand(330, 380));
    session.TakeFromUser(WindowCommand(1800, 3000));
    for (int i = 0; i < 8; ++i) {
      session.TakeFromUser(MoveCommand(float(330 - 10 * i), float(380 - 12 * i)));
      session.Tick();
    }
    session.TakeFromUser(ReleaseCommand());
    Ticks(session, 700);  // past the first set of expect lines
    // Stopped while the user looks at the first tick: it holds the whole
    // timeline that stands all the same.
    session.TakeKey(PictureKey::First, false);
    const std::string text = recording.Stop(session);
    const trace::ScriptResult read = trace::ParseScript(text, scene);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(trace::TickCount(read.script), 30u + 8 + 700) << text;
    EXPECT_FALSE(session.Recording());
    EXPECT_EQ(session.recordingError(), "") << "the file read back whole";
    EXPECT_EQ(text.rfind("# " + ProgramName(scene) + " recording", 0), 0u) << text;
    if (scene == Scene::Chain) {
      // Started again where the page's window stood.
      EXPECT_NE(text.find("\nstart 1500 3000\n"), std::string::npos);
    }
    EXPECT_NE(text.find("\nexpect "), std::string::npos);
    EXPECT_TRUE(ReplaysHeld(text, scene)) << text;
    EXPECT_EQ(recording.Stop(session), "") << "nothing more to stop";
  }
}

}  // namespace
}  // namespace elastica::web
