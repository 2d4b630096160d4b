// A recording, made through the recorder as a window makes it, replays
// headless to the bit, with every expect line holding.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "chain/chain_program.h"
#include "script/script_recorder.h"
#include "script/trace_run.h"
#include "tests/commands.h"
#include "tests/recording_surface.h"
#include "wobble/box_program.h"

namespace elastica::trace {
namespace {

using testing::Give;
using testing::TickAt;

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
  int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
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
  testing::RecordingSurface surface;
  std::string text;
  {
    ScriptRecorder recorder(f.file, "wobble (Elastica) test");
    program.Watch(&recorder);
    auto tick = [&](int n) {
      for (int i = 0; i < n; ++i) testing::Tick(program, surface);
    };
    tick(700);
    Give(program, PressCommand(100.25f, 400.5f));  // fractional, as at a scale of 2
    tick(3);
    Give(program, MoveCommand(150.75f, 300));
    tick(2);
    Give(program, ReleaseCommand());
    Give(program, TypeCommand(1, " 0.9 "));
    Give(program, TypeCommand(5, "2e-1x"));
    Give(program, SetCommand());
    tick(100);
    Give(program, RestartCommand());
    tick(10);
    recorder.Finish(program.world());
    program.Watch(nullptr);
    ASSERT_EQ(recorder.error(), "");
  }
  text = f.Contents();
  EXPECT_EQ(text.rfind("# wobble (Elastica) test recording", 0), 0u) << text;
  EXPECT_NE(text.find("\ntick 640\nexpect 0 "), std::string::npos) << "expect lines at 640";
  EXPECT_NE(text.find("\ntick 60\npress 100.25 400.5\ntick 3\nmove 150.75 300\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\ntype 2  0.9 \ntype 6 2e-1x\nset\n"), std::string::npos) << text;

  const ScriptResult read = ParseScript(text, Scene::Box);
  ASSERT_TRUE(read.ok()) << read.Describe("recording");
  Keep keep;
  const RunResult result = RunScript(Scene::Box, read.script, keep);
  EXPECT_EQ(result.outcome, RunResult::Outcome::Ran) << "line " << result.difference.line;
  EXPECT_EQ(keep.ticks, 815u);
  EXPECT_EQ(keep.last, program.world());
}

TEST(Recording, TheChainReplaysWhereItsWindowStood) {
  RecordingFile f;
  ChainProgram program;
  testing::RecordingSurface surface;
  {
    ScriptRecorder recorder(f.file, "chain (Elastica) test");
    program.Watch(&recorder);
    Give(program, StartCommand(4500, 1500));
    for (int i = 0; i < 20; ++i) TickAt(program, surface, 4500, 1500);
    for (int i = 0; i < 20; ++i) TickAt(program, surface, float(4500 + 150 * i), 1500);
    Give(program, WindowCommand(9000, 0));
    Give(program, RestartCommand());
    for (int i = 0; i < 20; ++i) TickAt(program, surface, 9000, 0);
    recorder.Finish(program.world());
    program.Watch(nullptr);
  }
  const std::string text = f.Contents();
  EXPECT_NE(text.find("\nstart 4500 1500\ntick 21\nwindow 4650 1500\ntick 1\n"), std::string::npos)
      << "a window line only where the position changed:\n"
      << text;
  const ScriptResult read = ParseScript(text, Scene::Chain);
  ASSERT_TRUE(read.ok()) << read.Describe("recording");
  Keep keep;
  EXPECT_EQ(RunScript(Scene::Chain, read.script, keep).outcome, RunResult::Outcome::Ran);
  EXPECT_EQ(keep.last, program.world());
}

// A program given a command it has no use for (the box a window's, the chain
// the panel's) takes it as nothing, and its recording has no line for it,
// which its replay would refuse.
TEST(Recording, OnlyTheProgramsOwnCommandsAreWritten) {
  const struct {
    Scene scene;
    Command foreign[2];
  } cases[] = {
      {Scene::Box, {WindowCommand(1500, 0), StartCommand(300, 300)}},
      {Scene::Chain, {TypeCommand(0, "5"), SetCommand()}},
  };
  for (const auto& c : cases) {
    RecordingFile f;
    const std::unique_ptr<Program> program = MakeProgram(c.scene);
    testing::RecordingSurface surface;
    {
      ScriptRecorder recorder(
          f.file, c.scene == Scene::Box ? "wobble (Elastica) test" : "chain (Elastica) test");
      program->Watch(&recorder);
      testing::Tick(*program, surface);
      for (const Command& command : c.foreign) Give(*program, command);
      testing::Tick(*program, surface);
      recorder.Finish(program->world());
      program->Watch(nullptr);
    }
    const std::string text = f.Contents();
    const ScriptResult read = ParseScript(text, c.scene);
    ASSERT_TRUE(read.ok()) << read.Describe("recording") << "\n" << text;
    Keep keep;
    EXPECT_EQ(RunScript(c.scene, read.script, keep).outcome, RunResult::Outcome::Ran);
    EXPECT_EQ(keep.last, program->world());
  }
}

// The file as a disk that fills leaves it: a file-size limit stands in for
// a small disk (the same short write, then an error), and a recording that
// runs into it stops with the reason, holding whole lines up to its last
// whole tick, every one of which replays.
TEST(Recording, AFullDiskLeavesWholeTicksAndSaysWhy) {
  RecordingFile f;
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  ::getrlimit(RLIMIT_FSIZE, &before);
  constexpr rlim_t kDisk = 5000;
  rlimit small = before;
  small.rlim_cur = kDisk;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  BoxProgram program;
  testing::RecordingSurface surface;
  std::string error;
  {
    ScriptRecorder recorder(f.file, "wobble (Elastica) test");
    program.Watch(&recorder);
    // Bursts of input far larger than a disk block, a tick at a time.
    for (int tick = 0; tick < 40 && recorder.error().empty(); ++tick) {
      for (int i = 0; i < 30; ++i) {
        Give(program, PressCommand(100.5f + float(i), 400.25f));
        Give(program, ReleaseCommand());
      }
      testing::Tick(program, surface);
    }
    recorder.Finish(program.world());
    program.Watch(nullptr);
    error = recorder.error();
  }
  ::setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(error, std::strerror(EFBIG));
  const std::string text = f.Contents();
  EXPECT_LE(text.size(), kDisk);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n') << "no part of a line";
  const ScriptResult read = ParseScript(text, Scene::Box);
  ASSERT_TRUE(read.ok()) << read.Describe("recording");
  EXPECT_EQ(read.warning, "");
  EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1, 5), "tick ")
      << "the file ends with the tick that ended its last whole write";
}

// A reader that has gone is a write error like any other, with SIGPIPE
// ignored as the window programs ignore it.
TEST(Recording, AReaderThatHasGoneStopsTheRecording) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  ChainProgram program;
  testing::RecordingSurface surface;
  {
    ScriptRecorder recorder(ends[1], "chain (Elastica) test");
    program.Watch(&recorder);
    testing::Tick(program, surface);
    EXPECT_EQ(recorder.error(), std::strerror(EPIPE));
    program.Watch(nullptr);
  }
  std::signal(SIGPIPE, previous);
}

// A pipe's reader that stops reading never holds the program up: what it
// has no room for waits in memory, and past the bound the recording stops
// and says why. A reader that is only slow is waited for at the end, for a
// moment, and given everything.
TEST(Recording, APipesReaderIsNeverWaitedFor) {
  for (const bool reads : {false, true}) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ASSERT_EQ(::fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
    BoxProgram program;
    testing::RecordingSurface surface;
    auto recorder = std::make_unique<ScriptRecorder>(ends[1], "wobble (Elastica) test");
    program.Watch(recorder.get());
    // Far more than a pipe holds, and with no reader, past the bound.
    const int ticks = reads ? 2000 : 200000;
    for (int tick = 0; tick < ticks && recorder->error().empty(); ++tick) {
      Give(program, MoveCommand(float(tick % 500), 300.5f));
      Give(program, MoveCommand(300.25f, float(tick % 400)));
      testing::Tick(program, surface);
    }
    std::string got;
    std::thread reader;
    if (reads) {
      reader = std::thread([&got, fd = ends[0]] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        char chunk[1 << 12];
        ssize_t n;
        while ((n = ::read(fd, chunk, sizeof chunk)) > 0) got.append(chunk, std::size_t(n));
      });
    } else {
      EXPECT_EQ(recorder->error(), "the program reading it stopped reading");
    }
    const auto before = std::chrono::steady_clock::now();
    recorder->Finish(program.world());
    EXPECT_LT(std::chrono::steady_clock::now() - before,
              std::chrono::milliseconds(kFinishWaitMilliseconds + 200));
    program.Watch(nullptr);
    const std::string error = recorder->error();
    recorder.reset();  // closes its end: a reader reads to the end
    if (reader.joinable()) reader.join();
    ::close(ends[0]);
    if (!reads) continue;
    EXPECT_EQ(error, "");
    const ScriptResult read = ParseScript(got, Scene::Box);
    ASSERT_TRUE(read.ok()) << read.Describe("recording");
    Keep keep;
    EXPECT_EQ(RunScript(Scene::Box, read.script, keep).outcome, RunResult::Outcome::Ran);
    EXPECT_EQ(keep.ticks, 2000u);
  }
}

// A device that is not a regular file (here /dev/null) is written as a
// pipe is, not as a file whose length should grow.
TEST(Recording, ADeviceRecordsAsAPipeDoes) {
  ChainProgram program;
  testing::RecordingSurface surface;
  ScriptRecorder recorder(::open("/dev/null", O_WRONLY | O_CLOEXEC), "chain (Elastica) test");
  program.Watch(&recorder);
  for (int i = 0; i < 700; ++i) testing::Tick(program, surface);
  recorder.Finish(program.world());
  program.Watch(nullptr);
  EXPECT_EQ(recorder.error(), "");
}

// A recording ends before the size that every replay reads, with its last
// whole tick and the masses then, and plays to the bit.
TEST(Recording, ARecordingEndsWhereReplaysStopReading) {
  RecordingFile f;
  constexpr std::size_t kMost = 20000;
  BoxProgram program;
  testing::RecordingSurface surface;
  std::string error;
  World last{};
  {
    ScriptRecorder recorder(f.file, "wobble (Elastica) test", kMost);
    program.Watch(&recorder);
    for (int tick = 0; tick < 5000 && recorder.error().empty(); ++tick) {
      Give(program, MoveCommand(float(tick % 500) + 0.5f, 300.25f));
      testing::Tick(program, surface);
    }
    last = program.world();  // the tick that met the limit is the last written
    for (int i = 0; i < 10; ++i) testing::Tick(program, surface);
    recorder.Finish(program.world());
    program.Watch(nullptr);
    error = recorder.error();
    EXPECT_TRUE(recorder.kept());
  }
  EXPECT_EQ(error, "it reached 20000 bytes, the most that a replay reads");
  const std::string text = f.Contents();
  EXPECT_LE(text.size(), kMost);
  EXPECT_GT(text.size(), kMost - 2000);
  const ScriptResult read = ParseScript(text, Scene::Box);
  ASSERT_TRUE(read.ok()) << read.Describe("recording");
  Keep keep;
  EXPECT_EQ(RunScript(Scene::Box, read.script, keep).outcome, RunResult::Outcome::Ran);
  EXPECT_EQ(keep.last, last) << "it ends at the tick where it stopped, its expect lines holding";
  EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1, 9), "expect 3 ");
}

// Another program's writes to the file being recorded: more appended or the
// file cut and written anew are found at the next tick, the same length
// written over at the end; each stops the recording, saying the file no
// longer holds it.
TEST(Recording, AFileChangedFromOutsideIsFound) {
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> change;
    const char* error;
  } cases[] = {
      {"appended to",
       [](const std::filesystem::path& path) {
         std::ofstream(path, std::ios::app) << std::string(3000, 'x');
       },
       "another program wrote to the file"},
      {"cut and written longer",
       [](const std::filesystem::path& path) {
         std::ofstream(path, std::ios::trunc) << std::string(90000, 'y');
       },
       "another program wrote to the file"},
      {"written over in place",
       [](const std::filesystem::path& path) {
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(2);
         file << "X";
       },
       "another program wrote over the file"},
  };
  for (const auto& c : cases) {
    RecordingFile f;
    BoxProgram program;
    testing::RecordingSurface surface;
    ScriptRecorder recorder(f.file, "wobble (Elastica) test");
    program.Watch(&recorder);
    for (int i = 0; i < 700; ++i) testing::Tick(program, surface);
    c.change(f.path);
    for (int i = 0; i < 5; ++i) testing::Tick(program, surface);
    recorder.Finish(program.world());
    program.Watch(nullptr);
    EXPECT_EQ(recorder.error(), c.error) << c.what;
    EXPECT_FALSE(recorder.kept()) << c.what;
  }
}

// Letting go of a held mass by choosing the rules already in force changes
// the program, so it is recorded, and the replay lets go where it did.
TEST(Recording, TheSameRulesAgainLetGoAndAreRecorded) {
  RecordingFile f;
  BoxProgram program;
  testing::RecordingSurface surface;
  {
    ScriptRecorder recorder(f.file, "wobble (Elastica) test");
    program.Watch(&recorder);
    for (int i = 0; i < 30; ++i) testing::Tick(program, surface);
    Give(program, PressCommand(100.5f, 400.25f));
    Give(program, MoveCommand(140, 380));
    for (int i = 0; i < 3; ++i) testing::Tick(program, surface);
    Give(program, DragCommand(false));
    ASSERT_FALSE(program.drag().Dragging);
    Give(program, DragCommand(false));  // nothing held: nothing to write
    for (int i = 0; i < 100; ++i) testing::Tick(program, surface);
    recorder.Finish(program.world());
    program.Watch(nullptr);
  }
  const std::string text = f.Contents();
  EXPECT_NE(text.find("\ntick 3\ndrag classic\ntick 100\n"), std::string::npos) << text;
  const ScriptResult read = ParseScript(text, Scene::Box);
  ASSERT_TRUE(read.ok()) << read.Describe("recording");
  Keep keep;
  EXPECT_EQ(RunScript(Scene::Box, read.script, keep).outcome, RunResult::Outcome::Ran);
  EXPECT_EQ(keep.last, program.world());
}

// A recording says what the world was; played against another world, it
// says where they part.
TEST(Recording, AnExpectLineThatDoesNotHoldStopsTheRun) {
  const Script script =
      ParseScript(
          "tick 2\nexpect 0 3F800000 3FA66667 00000000 3E4CCCCD\ntick\nexpect 1 3F800000 42CB3333 "
          "00000000 3E9999CC\ntick 5\n",
          Scene::Box)
          .script;
  ASSERT_EQ(script.lines.size(), 5u);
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
