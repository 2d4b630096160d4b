// The replay being played and the recording being made, each alone: a
// program, a timeline and the part, wired as the session wires them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "script/trace_run.h"
#include "session/composed_picture.h"
#include "session/live_recording.h"
#include "session/long_seek.h"
#include "session/moment_stops.h"
#include "session/playback.h"
#include "session/replay_ahead.h"
#include "session/session.h"
#include "session/shown_graph.h"
#include "session/timeline.h"
#include "session/user_input.h"
#include "session/watched_rows.h"
#include "tests/played_worlds.h"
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
    if (timeline_.Took(command, program)) recording_.KeepPlace(timeline_.at());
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

// The rule of new input at an earlier tick, command after command: the
// pointer passing is not, nor a release of a button pressed elsewhere; a
// press is, and so is the release of a button pressed on the picture.
TEST(UserInput, NewInputIsWhatChangesTheTimelinesOwnPointer) {
  struct Case {
    Command command;
    bool isNew;
  };
  const Case cases[] = {
      {MoveCommand(5, 5), false},  {ReleaseCommand(), false}, {PressCommand(5, 5), true},
      {MoveCommand(6, 6), false},  {ReleaseCommand(), true},  {ReleaseCommand(), false},
      {TypeCommand(0, "2"), true}, {TickCommand(), true},
  };
  UserInput input;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(input.Takes(cases[i].command), cases[i].isNew) << "command " << i;
  }
}

TEST(UserInput, KeepsTheWindowTheDragsRulesAndOneLineTexts) {
  UserInput input;
  EXPECT_FALSE(input.window());
  input.Note(WindowCommand(30, 45));
  input.Note(MoveCommand(1, 1));
  ASSERT_TRUE(input.window());
  EXPECT_EQ(input.window()->x, 30.0f);
  EXPECT_FALSE(input.dragChosen());
  input.Note(DragCommand(true));
  EXPECT_TRUE(input.natural());
  EXPECT_TRUE(input.dragChosen());
  const Command clean = input.Clean(TypeCommand(2,
                                                "1\n\x1b"
                                                "2\x7f"));
  EXPECT_EQ(clean.text, "1  2 ");
  EXPECT_EQ(clean.box, 2);
  // A mass held, then let go: flung is the one the drag held.
  DragState drag{};
  drag.Dragging = true;
  drag.DragIndex = 3;
  EXPECT_FALSE(input.Held(PressCommand(0, 0), drag));
  drag.Dragging = false;
  EXPECT_EQ(input.Held(ReleaseCommand(), drag), SlotIndex(3));
  EXPECT_FALSE(input.Held(ReleaseCommand(), drag)) << "nothing held, nothing flung";
}

TEST(LongSeek, SaysHowFarItHasCome) {
  LongSeek seek;
  EXPECT_EQ(seek.Words(0, 0), "");
  seek.Begin(2100, 100);
  EXPECT_EQ(seek.Words(1000, 100), "Going to tick 2,000: 45%. Esc stops there.");
  seek.Stop();
  EXPECT_FALSE(seek.on());
}

TEST(MomentStops, PausesAtItsKindAndBetweenTicksOnlyForTheUsersOwn) {
  MomentStops stops;
  const Moment floor{.tick = 7, .kind = MomentKind::Contact, .mass = 0, .wall = 0};
  stops.Found(std::span(&floor, 1), true);
  EXPECT_FALSE(stops.hit()) << "no kind asked for";
  stops.PauseAt(MomentKind::Contact);
  stops.Found(std::span(&floor, 1), false);
  EXPECT_TRUE(stops.hit());
  EXPECT_FALSE(stops.TakeBeforeTick());
  stops.Found(std::span(&floor, 1), true);
  EXPECT_TRUE(stops.TakeBeforeTick());
  EXPECT_FALSE(stops.TakeBeforeTick()) << "taken once";
  stops.Forget();
  EXPECT_FALSE(stops.hit());
  stops.Said(7);
  EXPECT_TRUE(stops.Unsay());
  EXPECT_FALSE(stops.Unsay());
}

TEST(ComposedPicture, HoldsTheTrailFormToItsRangeAndSeesChange) {
  ComposedPicture picture;
  EXPECT_FALSE(picture.SetTrailForm(picture.trailForm()));
  EXPECT_TRUE(picture.SetTrailForm({.seconds = 100000, .strobeEvery = 1}));
  EXPECT_EQ(picture.trailForm().seconds, kTrailSecondsMost);
  EXPECT_EQ(picture.trailForm().strobeEvery, kStrobeEveryLeast);
  const std::unique_ptr<Program> program = trace::MakeProgram(Scene::Box);
  ShapeList frame;
  program->Draw(frame);
  EXPECT_TRUE(picture.Changed(frame)) << "the first look";
  EXPECT_FALSE(picture.Changed(frame));
  Timeline timeline;
  timeline.Begin(*program, 0);
  picture.Show({.names = true}, 64);
  picture.Compose(frame, timeline, *program, 0);
  EXPECT_GT(picture.shapes(frame).size(), frame.shapes().size()) << "the names over the frame";
  EXPECT_TRUE(picture.Changed(frame));
}

// Rows come only while quantities are watched, ten seconds and as much
// again before the older half goes, and go after a tick gone back to.
TEST(WatchedRows, KeepTheLatestTicksOfWhatIsWatched) {
  const std::unique_ptr<Program> program = trace::MakeProgram(Scene::Box);
  const World& world = program->world();
  WatchedRows rows;
  rows.Took(1, *program);
  EXPECT_TRUE(rows.rows().empty()) << "nothing watched";
  rows.Watch({{Measure::Y, 0}, {Measure::Kinetic, 0}});
  for (std::uint64_t t = 1; t <= 2 * kWatchedRecentTicks; ++t) rows.Took(t, *program);
  EXPECT_EQ(rows.rows().size(), 2 * kWatchedRecentTicks);
  rows.Took(2 * kWatchedRecentTicks + 1, *program);
  EXPECT_EQ(rows.rows().size(), kWatchedRecentTicks + 1);
  EXPECT_EQ(rows.rows().front().tick, kWatchedRecentTicks + 1);
  EXPECT_EQ(rows.rows().back().values[0], double(world.Masses[0].Position.y));
  rows.DropAfter(kWatchedRecentTicks + 10);
  EXPECT_EQ(rows.rows().back().tick, kWatchedRecentTicks + 10);
  rows.Watch({{Measure::Y, 0}, {Measure::Kinetic, 0}});
  EXPECT_FALSE(rows.rows().empty()) << "the same quantities keep their rows";
  rows.Watch({{Measure::X, 0}});
  EXPECT_TRUE(rows.rows().empty()) << "other quantities begin anew";
}

// The graph a front end shows: hidden, it costs nothing; shown, it follows
// a playing program every few calls, and at once what the user does.
TEST(ShownGraph, FollowsWhenShownAsOftenAsItSays) {
  Session session(Scene::Box);
  ShownGraph& graph = session.graph();
  for (int call = 0; call < 10; ++call) EXPECT_FALSE(session.Tick().graph);
  EXPECT_TRUE(session.watched().empty()) << "hidden, nothing is reckoned";
  graph.Show(true);
  EXPECT_EQ(session.watched(), graph.graph().watched());
  EXPECT_EQ(graph.graph().shownTick(), session.ticks()) << "followed at once";
  // The square falls: every few calls, however the time shows.
  int calls = 0;
  while (!session.Tick().graph) ++calls;
  EXPECT_EQ(calls + 1, graph.graph().FollowCalls());
  EXPECT_EQ(graph.graph().shownTick(), session.ticks());
  session.Pause(true);
  EXPECT_TRUE(session.Tick().graph) << "a pause shows at once";
  // What the user chooses shows at once.
  graph.SetMark(GraphMark::A, session.ticks());
  EXPECT_EQ(graph.graph().markAt(GraphMark::A), session.ticks());
  EXPECT_TRUE(graph.graph().markRow(GraphMark::A).has_value());
  // Laid out, all of it is painted first, then nothing where nothing moved.
  EXPECT_TRUE(graph.LayOut(480, 240).all);
  EXPECT_FALSE(graph.LayOut(480, 240).any());
  EXPECT_TRUE(graph.LayOut(480, 240, true).all);
  graph.Show(false);
  EXPECT_TRUE(session.watched().empty());
  for (int call = 0; call < 10; ++call) EXPECT_FALSE(session.Tick().graph);
}

// A recording played ahead once for all that reads it: the moments of the
// whole recording, each once, as playing it through finds them; the rows
// a graph asks for, each its tick's own, played again from the start for
// other quantities; never more ticks a call than the call's budget.
TEST(ReplayAhead, OnePlayerHandsEachTickToWhatNeedsIt) {
  const std::string text = RecordingWithADrag(Scene::Box);
  trace::ScriptResult read = trace::ParseScript(text, Scene::Box);
  ASSERT_TRUE(read.ok()) << read.error;
  const std::vector<World> worlds = WorldsOf(Scene::Box, text);
  // What playing it straight through finds, command by command.
  struct Finds final : CommandWatcher {
    std::vector<Moment> all;
    void Took(const Command& /*command*/, const Program& program) override {
      all.insert(all.end(), program.moments().begin(), program.moments().end());
    }
  } finds;
  {
    const std::unique_ptr<Program> program = trace::MakeProgram(Scene::Box);
    program->Watch(&finds);
    trace::ScriptPlayer player(read.script, *program);
    NullSurface none;
    while (player.Next(none) == trace::ScriptPlayer::Step::Ticked) {
    }
  }
  const std::vector<Moment>& through = finds.all;
  ASSERT_GT(through.size(), 2u);

  MomentList moments;
  ReplayAhead ahead;
  ahead.Begin(read.script, Scene::Box, moments);
  EXPECT_TRUE(moments.Scanning());
  const std::vector<Quantity> heights{{Measure::Y, 0}};
  const std::uint64_t begun = ahead.AskRows(heights, 10, 0);
  std::vector<QuantityRow> rows;
  ahead.PlayOn(25);
  ahead.TakeRows(rows);
  EXPECT_EQ(rows.size(), 2u) << "25 ticks, a row every 10";
  ahead.TakeRows(rows);
  EXPECT_EQ(rows.size(), 2u) << "each row taken once";
  while (moments.Scanning()) ahead.PlayOn(100);
  EXPECT_EQ(moments.all(), through);
  EXPECT_EQ(ahead.AskRows(heights, 10, 0), begun) << "the same rows go on";
  ahead.TakeRows(rows);
  ASSERT_EQ(rows.size(), (worlds.size() - 1) / 10);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(rows[k][0], double(worlds[10 * (k + 1)].Masses[0].Position.y)) << k;
  }
  // Other quantities: begun anew from the start, the moments not again.
  const std::vector<Quantity> speeds{{Measure::Vx, 1}};
  EXPECT_NE(ahead.AskRows(speeds, 100, 0), begun);
  std::vector<QuantityRow> again;
  for (int call = 0; call < 20; ++call) ahead.PlayOn(100);
  ahead.TakeRows(again);
  ASSERT_EQ(again.size(), (worlds.size() - 1) / 100);
  EXPECT_EQ(again.back()[0], double(worlds[100 * again.size()].Masses[1].Velocity.x));
  EXPECT_EQ(moments.all(), through);
  ahead.Stop();
  ahead.AskRows(speeds, 100, 0);
  ahead.PlayOn(100);
  again.clear();
  ahead.TakeRows(again);
  EXPECT_TRUE(again.empty()) << "stopped, nothing is played";
}

}  // namespace
}  // namespace elastica
