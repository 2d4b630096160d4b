// The web page's session, natively: what the page does with a user's
// commands, a replay and a recording, without a browser.
#include "web/page_session.h"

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

void Ticks(PageSession& session, int n) {
  for (int i = 0; i < n; ++i) session.Tick();
}

// The page paints only what a tick says changed: the falling square frame
// after frame, the chain once it hangs still never again, until its window
// moves.
TEST(PageSession, TicksTellWhetherTheFrameChanged) {
  PageSession box(Scene::Box);
  EXPECT_TRUE(box.Tick());
  EXPECT_FALSE(box.shapes().empty());
  EXPECT_TRUE(box.Tick());

  PageSession chain(Scene::Chain);
  Ticks(chain, 2000);  // it settles in under 900
  for (int i = 0; i < 100; ++i) ASSERT_FALSE(chain.Tick()) << "tick " << i;
  chain.TakeFromUser(WindowCommand(1500, 0));
  EXPECT_TRUE(chain.Tick());
}

TEST(PageSession, ARecordingOfTheUsersCommandsReplaysToTheBit) {
  for (const Scene scene : {Scene::Box, Scene::Chain}) {
    PageSession session(scene);
    session.TakeFromUser(StartCommand(1500, 3000));
    Ticks(session, 10);
    ASSERT_EQ(session.StartRecording(), "");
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
    const std::string text = session.StopRecording();
    EXPECT_FALSE(session.Recording());
    EXPECT_EQ(text.rfind("# " + ProgramName(scene) + " recording", 0), 0u) << text;
    if (scene == Scene::Chain) {
      EXPECT_NE(text.find("\nstart 1500 3000\n"), std::string::npos);
    }
    EXPECT_NE(text.find("\nexpect "), std::string::npos);
    EXPECT_TRUE(ReplaysHeld(text, scene)) << text;
  }
}

TEST(PageSession, AReplayHoldsOrPartsAndTheUserWaitsForIt) {
  PageSession recorder(Scene::Box);
  ASSERT_EQ(recorder.StartRecording(), "");
  recorder.TakeFromUser(PressCommand(330, 380));
  Ticks(recorder, 5);
  recorder.TakeFromUser(MoveCommand(200, 200));
  recorder.TakeFromUser(ReleaseCommand());
  Ticks(recorder, 20);
  const std::string text = recorder.StopRecording();

  PageSession session(Scene::Box);
  ASSERT_EQ(session.Replay(text, "r.txt"), "");
  EXPECT_TRUE(session.Replaying());
  EXPECT_EQ(session.replayStatus(), "playing");
  session.TakeFromUser(PressCommand(100, 100));  // not taken while it plays
  Ticks(session, 40);
  EXPECT_FALSE(session.Replaying());
  EXPECT_EQ(session.replayStatus().rfind("held", 0), 0u) << session.replayStatus();

  // One pattern's last digit changed: the replay parts there, and says so.
  std::string changed = text;
  const std::size_t expect = changed.find("\nexpect ");
  ASSERT_NE(expect, std::string::npos);
  char& digit = changed[expect + std::string("\nexpect 0 ").size() + 7];
  digit = digit == '0' ? '1' : '0';
  ASSERT_EQ(session.Replay(changed, "r.txt"), "");
  Ticks(session, 40);
  EXPECT_EQ(session.replayStatus().rfind("parted from the recording at line", 0), 0u)
      << session.replayStatus();
  EXPECT_NE(session.notice().find("parted"), std::string::npos);
}

TEST(PageSession, ABadFileChangesNothing) {
  PageSession session(Scene::Box);
  Ticks(session, 3);
  const std::string problems[] = {
      session.Replay("tick 1\nfling 3\n", "bad.txt"),
      session.Replay("# chain (Elastica) 1.0.0 recording\ntick 1\n", "other.txt"),
      session.Replay(std::string(trace::kMaxScriptBytes + 1, '#'), "big.txt"),
  };
  EXPECT_EQ(problems[0].rfind("bad.txt:2: ", 0), 0u) << problems[0];
  EXPECT_EQ(problems[1].rfind("other.txt:1: ", 0), 0u) << problems[1];
  EXPECT_EQ(problems[2], "big.txt: larger than 64 MiB");
  EXPECT_FALSE(session.Replaying());
  EXPECT_EQ(session.replayStatus(), "");
}

TEST(PageSession, RecordingNamesTheProgramAReplayNeeds) {
  EXPECT_EQ(trace::RecordingScene("# wobble (Elastica) 1.0.0 recording\n"), Scene::Box);
  EXPECT_EQ(trace::RecordingScene("\xEF\xBB\xBF# chain (Elastica) 1.0.0 recording\n"),
            Scene::Chain);
  EXPECT_EQ(trace::RecordingScene("# grab the lowest mass\ntick 5\n"), std::nullopt);
}

}  // namespace
}  // namespace elastica::web
