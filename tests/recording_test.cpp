// A recording, made through the recorder as a window makes it, replays
// headless to the bit, with every expect line holding.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "chain/chain_program.h"
#include "tests/recording_surface.h"
#include "tools/script_recorder.h"
#include "tools/trace_run.h"
#include "wobble/box_program.h"

namespace elastica::trace {
namespace {

// Counts the ticks a run plays and keeps the world after the last.
class Keep final : public TraceSink {
 public:
  bool AfterTick(std::uint64_t tick, const World& world, bool) override {
    ticks = tick;
    last = world;
    return true;
  }
  std::uint64_t ticks = 0;
  World last{};
};

// A scratch file for the recorder to write (and close), read back after.
struct RecordingFile {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("elastica-recording-" + std::to_string(::getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::FILE* file = std::fopen(path.c_str(), "w");
  ~RecordingFile() { std::filesystem::remove(path); }

  std::string Contents() const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST(Recording, TheBoxReplaysToTheBit) {
  RecordingFile f;
  BoxProgram program;
  program.Load();
  testing::RecordingSurface surface;
  std::string text;
  {
    ScriptRecorder recorder(f.file, "wobble (Elastica) test");
    auto tick = [&](int n) {
      for (int i = 0; i < n; ++i) {
        program.Tick(surface);
        recorder.Ticked(program.world());
      }
    };
    tick(700);
    recorder.Press(100.25f, 400.5f);  // fractional, as at a scale of 2
    program.Press(100.25f, 400.5f);
    tick(3);
    recorder.Move(150.75f, 300);
    program.Move(150.75f, 300);
    tick(2);
    recorder.Release();
    program.Release();
    program.SetOptionText(1, " 0.9 ");
    program.SetOptionText(5, "2e-1x");
    std::array<std::string, kOptionBoxes> texts;
    for (int i = 0; i < kOptionBoxes; ++i) texts[std::size_t(i)] = program.OptionText(i);
    recorder.Set(texts);
    program.ApplyOptions();
    tick(100);
    recorder.Restart();
    program.Restart();
    tick(10);
    recorder.Finish(program.world());
    ASSERT_EQ(recorder.error(), "");
  }
  text = f.Contents();
  EXPECT_EQ(text.rfind("# wobble (Elastica) test recording", 0), 0u) << text;
  EXPECT_NE(text.find("\ntick 640\nexpect 0 "), std::string::npos) << "expect lines at 640";
  EXPECT_NE(text.find("\ntick 60\npress 100.25 400.5\ntick 3\nmove 150.75 300\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\ntype 2  0.9 \ntype 6 2e-1x\nset\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("type 1"), std::string::npos) << "only the boxes that changed";

  const Script script = ParseScript(text, Scene::Box);
  ASSERT_EQ(script.error, "") << script.errorLine;
  Keep keep;
  const RunResult result = RunScript(Scene::Box, script, keep);
  EXPECT_EQ(result.outcome, RunResult::Outcome::Ran) << "line " << result.difference.line;
  EXPECT_EQ(keep.ticks, 815u);
  EXPECT_EQ(keep.last, program.world());
}

TEST(Recording, TheChainReplaysWhereItsWindowStood) {
  RecordingFile f;
  ChainProgram program;
  program.Load(4500, 1500);
  testing::RecordingSurface surface;
  {
    ScriptRecorder recorder(f.file, "chain (Elastica) test");
    recorder.Start(4500, 1500);
    auto tick = [&](float left, float top) {
      recorder.Window(left, top);
      program.Tick(surface, left, top);
      recorder.Ticked(program.world());
    };
    for (int i = 0; i < 20; ++i) tick(4500, 1500);
    for (int i = 0; i < 20; ++i) tick(float(4500 + 150 * i), 1500);
    recorder.Window(9000, 0);
    recorder.Restart();
    program.Restart(9000, 0);
    for (int i = 0; i < 20; ++i) tick(9000, 0);
    recorder.Finish(program.world());
  }
  const std::string text = f.Contents();
  EXPECT_NE(text.find("\nstart 4500 1500\ntick 21\nwindow 4650 1500\ntick 1\n"), std::string::npos)
      << "a window line only where the position changed:\n"
      << text;
  const Script script = ParseScript(text, Scene::Chain);
  ASSERT_EQ(script.error, "") << script.errorLine;
  Keep keep;
  EXPECT_EQ(RunScript(Scene::Chain, script, keep).outcome, RunResult::Outcome::Ran);
  EXPECT_EQ(keep.last, program.world());
}

// A recording says what the world was; played against another world, it
// says where they part.
TEST(Recording, AnExpectLineThatDoesNotHoldStopsTheRun) {
  const Script script = ParseScript(
      "tick 2\nexpect 0 3F800000 3FA66667 00000000 3E4CCCCD\ntick\nexpect 1 3F800000 42CB3333 "
      "00000000 3E9999CC\ntick 5\n",
      Scene::Box);
  ASSERT_EQ(script.error, "");
  Keep keep;
  const RunResult result = RunScript(Scene::Box, script, keep);
  ASSERT_EQ(result.outcome, RunResult::Outcome::Differs);
  EXPECT_EQ(result.difference.line, 4u);
  EXPECT_EQ(result.difference.slot, 1);
  EXPECT_EQ(result.difference.got[3], 0x3E9999CDu);
  EXPECT_EQ(result.difference.expected[3], 0x3E9999CCu);
  EXPECT_EQ(keep.ticks, 3u) << "no tick after the line that differs";
}

}  // namespace
}  // namespace elastica::trace
