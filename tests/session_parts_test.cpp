// The replay being played and the recording being made, each alone: a
// program, a timeline and the part, wired as the session wires them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "script/trace_run.h"
#include "session/live_recording.h"
#include "session/playback.h"
#include "session/timeline.h"
#include "tests/temp_recording.h"
#include "view/null_surface.h"

namespace elastica {
namespace {

using testing::TempRecording;

// What the session does with each command a program takes anew: the
// recording writes it, the timeline keeps it, and where the timeline keeps
// a keyframe the recording marks its place.
class Wiring final : public CommandWatcher {
 public:
  Wiring(Timeline& timeline, LiveRecording& recording)
      : timeline_(timeline), recording_(recording) {}
  void Took(const Command& command, const Program& program) override {
    if (timeline_.Redoing()) return;
    if (recording_.on()) recording_.Took(command, program);
    if (timeline_.Took(command, program)) recording_.Mark(timeline_.at());
  }

 private:
  Timeline& timeline_;
  LiveRecording& recording_;
};

// Tick by tick, the program's command at tick t: a mass held and flung,
// and a text typed and set, past two keyframes.
void PlayUser(Program& program, std::uint64_t from, std::uint64_t to) {
  NullSurface none;
  for (std::uint64_t t = from; t < to; ++t) {
    if (t == 100) program.Take(PressCommand(330, 380), none);
    if (t > 100 && t < 300) program.Take(MoveCommand(float(t), 300), none);
    if (t == 300) program.Take(ReleaseCommand(), none);
    if (t == 2100) {
      program.Take(TypeCommand(5, "0.3"), none);
      program.Take(SetCommand(), none);
    }
    program.Take(TickCommand(), none);
  }
}

// A program recorded from its start, as the session records one.
struct Recorded {
  Recorded() {
    program->Watch(&wiring);
    timeline.Begin(*program, 0);
    recording.Start(file.Recorder(Scene::Box), 0);
  }
  TempRecording file;
  Timeline timeline;
  LiveRecording recording;
  std::unique_ptr<Program> program = trace::MakeProgram(Scene::Box);
  Wiring wiring{timeline, recording};
};

// The recording of the first `ticks` ticks, made straight.
std::string StraightRecording(std::uint64_t ticks) {
  Recorded made;
  PlayUser(*made.program, 0, ticks);
  EXPECT_FALSE(made.recording.Finish(made.program->world()));
  return made.file.Text();
}

// Recorded for 3,000 ticks, gone back to a tick, cut back there and played
// on again alike, the file is the recording made straight: cut back to the
// start, to the mark at a keyframe, and to a mark before one.
TEST(LiveRecording, ACutBackTakesBackWhatWasRecordedAfterIt) {
  const std::string straight = StraightRecording(3000);
  for (const std::uint64_t at : {0u, 150u, 1024u, 1500u, 2100u, 2101u, 2999u}) {
    Recorded made;
    PlayUser(*made.program, 0, 3000);
    NullSurface none;
    made.timeline.Seek(*made.program, at, none);
    EXPECT_FALSE(made.recording.CutBack(made.timeline, *made.program)) << at;
    made.timeline.Cut();
    PlayUser(*made.program, at, 3000);
    EXPECT_FALSE(made.recording.Finish(made.program->world())) << at;
    EXPECT_EQ(made.file.Text(), straight) << "cut back to tick " << at;
    EXPECT_EQ(made.recording.error(), "");
  }
}

std::string RecordingText() { return StraightRecording(1500); }

// Played to its end, or to where it parts, a replay says how it went.
TEST(Playback, SaysHowAReplayWent) {
  const std::string intact = RecordingText();
  std::string changed = intact;
  const std::size_t expect = changed.find("\nexpect 0 ");
  ASSERT_NE(expect, std::string::npos);
  char& digit = changed[expect + std::string("\nexpect 0 ").size() + 7];
  digit = digit == '0' ? '1' : '0';
  struct Case {
    std::string text;
    bool parted;
    std::string status;
  };
  const Case cases[] = {
      {intact, false, "held: it matched the recording at all"},
      {"tick 70\n", false, "held: the recording has no checks to compare it with"},
      {changed, true, "parted from the recording at line"},
  };
  for (const Case& c : cases) {
    trace::ScriptResult read = trace::ParseScript(c.text, Scene::Box);
    ASSERT_TRUE(read.ok()) << read.Describe("r.txt");
    const std::unique_ptr<Program> program = trace::MakeProgram(Scene::Box);
    Playback playback;
    playback.Begin(std::move(read.script), "r.txt", *program, 0);
    EXPECT_TRUE(playback.on());
    EXPECT_EQ(playback.status(), "playing");
    NullSurface none;
    std::uint64_t ticks = 0;
    while (playback.Next(none, SIZE_MAX) == Playback::Step::Ticked) ++ticks;
    EXPECT_EQ(playback.status().rfind(c.status, 0), 0u) << playback.status();
    EXPECT_EQ(playback.parted(), c.parted) << c.status;
    EXPECT_EQ(playback.report().rfind("r.txt:", 0), 0u) << playback.report();
    EXPECT_FALSE(playback.endNotice().empty());
    // Played whole, it played every tick the recording holds.
    if (!c.parted) {
      EXPECT_EQ(ticks, playback.end()) << c.status;
    }
    playback.LetGo();
    EXPECT_FALSE(playback.on());
    EXPECT_EQ(playback.status().rfind(c.status, 0), 0u) << "what was said stands";
  }
}

}  // namespace
}  // namespace elastica
