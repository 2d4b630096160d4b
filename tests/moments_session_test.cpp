#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/script_player.h"
#include "script/trace_run.h"
#include "session/moment_words.h"
#include "session/session.h"
#include "tests/played_worlds.h"
#include "view/null_surface.h"

namespace elastica {
namespace {

// Every moment a program finds as a script plays straight through it.
class Collect final : public CommandWatcher {
 public:
  // Appends after each command, so it counts on moments() holding just what that command found; a
  // list that kept growing would be collected over and over.
  void Took(const Command& /*command*/, const Program& program) override {
    all.insert(all.end(), program.moments().begin(), program.moments().end());
  }
  std::vector<Moment> all;
};

// The watcher is attached before the player takes its first step, so no command goes unseen. A
// script that fails to parse is reported without stopping, since a fatal assertion cannot be used
// in a function that returns a value.
std::vector<Moment> MomentsOf(Scene scene, const std::string& text) {
  const trace::ScriptResult read = trace::ParseScript(text, scene);
  EXPECT_TRUE(read.ok()) << read.error;
  const std::unique_ptr<Program> program = trace::MakeProgram(scene);
  Collect collect;
  program->Watch(&collect);
  trace::ScriptPlayer player(read.script, *program);
  NullSurface none;
  // Next does the work and the body stays empty; whatever step is not a tick ends the loop.
  while (player.Next(none) == trace::ScriptPlayer::Step::Ticked) {
  }
  return collect.all;
}

// Drops only neighbouring repeats, so the moments must come in tick order: ticks 89, 89, 90 give
// 89, 90.
std::vector<std::uint64_t> TicksOf(const std::vector<Moment>& moments) {
  std::vector<std::uint64_t> ticks;
  for (const Moment& m : moments) {
    if (ticks.empty() || ticks.back() != m.tick) ticks.push_back(m.tick);
  }
  return ticks;
}

TEST(MomentsInASession, AReplaysMomentsAreFoundAheadAndGoneTo) {
  for (const Scene scene : {Scene::Box, Scene::Chain}) {
    SCOPED_TRACE(ProgramName(scene));
    const std::string recording = RecordingWithADrag(scene);
    const std::vector<Moment> expected = MomentsOf(scene, recording);
    const std::vector<World> worlds = WorldsOf(scene, recording);
    // Guards the indexing of the first three ticks below.
    ASSERT_GE(TicksOf(expected).size(), 3u);

    Session session(scene);
    ASSERT_EQ(session.Replay(recording, "drag.txt"), "");
    // Found as it opens, ahead of what has played.
    EXPECT_EQ(session.moments().all(), expected);
    EXPECT_EQ(session.ticks(), 0u);

    // ] and [ go from tick to tick of them, paused there, the program as
    // playing there leaves it, and the notice says what happened.
    const std::vector<std::uint64_t> ticks = TicksOf(expected);
    for (const std::uint64_t tick : {ticks[0], ticks[1], ticks[2]}) {
      // The key only starts the seek, which may need several calls of Tick to arrive. The 64 calls
      // after it leave the tick where it is, because the session is paused by then.
      session.TakeKey(PictureKey::NextMoment, false);
      while (session.Seeking()) session.Tick();
      // The description words what changed once a second at most.
      Ticks(session, 64);
      EXPECT_TRUE(session.Paused());
      ASSERT_EQ(session.ticks(), tick);
      EXPECT_EQ(session.program().world(), worlds[tick]);
      const Moment& first = session.moments().At(tick).front();
      EXPECT_NE(session.notice().find(session.MomentWords(first)), std::string::npos)
          << session.notice();
      EXPECT_NE(session.sceneDescription().find(session.MomentWords(first)), std::string::npos);
    }
    // From the third moment's tick this goes back to the second's, not to another moment of the
    // same tick.
    session.TakeKey(PictureKey::PreviousMoment, false);
    session.Tick();
    EXPECT_EQ(session.ticks(), ticks[1]);
    EXPECT_EQ(session.program().world(), worlds[ticks[1]]);
    // Played through, the replay finds nothing twice.
    session.Pause(false);
    while (session.Replaying()) session.Tick();
    EXPECT_EQ(session.moments().all(), expected);
  }
}

// At top speed one call may play several ticks, so the pause has to cut a call short at tick 89
// instead of waiting for its end. The limit of 100 calls keeps a pause that never comes from
// hanging the test.
TEST(MomentsInASession, PausedAtAContactOnItsTickAtTopSpeed) {
  Session session(Scene::Box);
  session.SetSpeed(int(kSpeedEighths.size()) - 1);
  session.PauseAt(MomentKind::Contact);
  for (int call = 0; call < 100 && !session.Paused(); ++call) session.Tick();
  ASSERT_TRUE(session.Paused());
  EXPECT_EQ(session.ticks(), 89u);
  // Both contacts of the tick are worded, with masses counted from 1 though their slots count from
  // 0; 89 / 64 is 1.39 s.
  EXPECT_EQ(session.notice(),
            "Mass 2 meets the floor at tick 89, 1.39 s. "
            "Mass 4 meets the slanted wall at tick 89, 1.39 s.");
  // Played on, the next stops at the next contact's tick.
  session.Pause(false);
  for (int call = 0; call < 100 && !session.Paused(); ++call) session.Tick();
  EXPECT_EQ(session.ticks(), 90u);
  // With no kind to pause at, later contacts are played through.
  session.PauseAt(std::nullopt);
  session.Pause(false);
  Ticks(session, 100);
  EXPECT_FALSE(session.Paused());
}

TEST(MomentsInASession, PausedAtTheUsersOwnLetGoBeforeTheNextTick) {
  for (const int speed : {3, int(kSpeedEighths.size()) - 1}) {
    SCOPED_TRACE(speed);
    Session session(Scene::Box);
    session.SetSpeed(speed);
    session.PauseAt(MomentKind::LetGo);
    Ticks(session, 10);
    const Vector3 top = session.program().world().Masses[0].Position;
    session.TakeFromUser(PressCommand(top.x, top.y));
    Ticks(session, 5);
    session.TakeFromUser(MoveCommand(top.x + 30.0f, top.y));
    Ticks(session, 5);
    ASSERT_FALSE(session.Paused()) << "taken hold of is not let go";
    // The release comes between two ticks. The next call must pause before it plays one, so both
    // the tick and the world stay as they were here.
    const std::uint64_t letGo = session.ticks();
    const World flung = session.program().world();
    session.TakeFromUser(ReleaseCommand());
    session.Tick();
    EXPECT_TRUE(session.Paused());
    EXPECT_EQ(session.ticks(), letGo);
    EXPECT_EQ(session.program().world(), flung);
    EXPECT_NE(session.notice().find("Mass 1 let go at tick"), std::string::npos)
        << session.notice();
    // Played on, the mass flies as flung, and nothing is paused at again.
    session.Pause(false);
    Ticks(session, 10);
    EXPECT_FALSE(session.Paused());
    EXPECT_GT(session.ticks(), letGo);
  }
}

// A replay's let-go, at every speed, pauses on the tick the moment names,
// the mass let go and not yet flown: between that tick and the next.
TEST(MomentsInASession, PausedAtAReplaysLetGoOnItsTick) {
  const std::string recording = RecordingWithADrag(Scene::Box);
  const std::vector<World> worlds = WorldsOf(Scene::Box, recording);
  for (int speed = 0; speed < int(kSpeedEighths.size()); ++speed) {
    SCOPED_TRACE(speed);
    Session session(Scene::Box);
    ASSERT_EQ(session.Replay(recording, "drag.txt"), "");
    session.SetSpeed(speed);
    session.PauseAt(MomentKind::LetGo);
    for (int call = 0; call < 2000 && !session.Paused(); ++call) session.Tick();
    ASSERT_TRUE(session.Paused());
    EXPECT_EQ(session.ticks(), 120u);
    EXPECT_NE(session.notice().find("Mass 1 let go at tick 120"), std::string::npos)
        << session.notice();
    EXPECT_FALSE(session.program().drag().Dragging);
    EXPECT_EQ(session.program().world().Masses[0].Position, worlds[120].Masses[0].Position);
    // Played on, the replay goes on as recorded, and holds to its end.
    session.Pause(false);
    Ticks(session, 4);
    EXPECT_FALSE(session.Paused());
    EXPECT_EQ(session.program().world(), worlds[session.ticks()]);
  }
}

// The words of what the user did last stand above news told before them:
// a moment gone to, the stopwatch's reading.
TEST(MomentsInASession, TheNewestWordsStandAboveOlderNews) {
  struct Case {
    const char* what;
    void (*before)(Session&);  // some news told
    PictureKey key;            // then the user's newer action
    const char* words;         // which the notice then says
  };
  const Case cases[] = {
      {"no earlier moment, then one after",
       [](Session& s) { s.TakeKey(PictureKey::PreviousMoment, false); }, PictureKey::NextMoment,
       "Mass 2 meets the floor at tick 89"},
      {"a take-over, then the stopwatch",
       [](Session& s) {
         s.Seek(50);
         s.TakeFromUser(SetCommand());
       },
       PictureKey::Stopwatch, "Stopwatch: 0.000 s, 0 ticks."},
      {"a replay matched, then the stopwatch",
       [](Session& s) {
         ASSERT_EQ(s.Replay(RecordingWithADrag(Scene::Box), "drag.txt"), "");
         s.SetSpeed(int(kSpeedEighths.size()) - 1);
         s.Pause(false);
         for (int call = 0; call < 1000 && s.Replaying(); ++call) s.Tick();
         s.Pause(true);
         ASSERT_NE(s.notice().find("The replay matched"), std::string::npos) << s.notice();
       },
       PictureKey::Stopwatch, "Stopwatch: 0.000 s, 0 ticks."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session session(Scene::Box);
    Ticks(session, 200);
    session.Seek(0);
    c.before(session);
    session.Tick();
    const std::string news(session.notice());
    session.TakeKey(c.key, false);
    session.Tick();
    EXPECT_NE(session.notice().find(c.words), std::string::npos)
        << session.notice() << " (the news: " << news << ")";
  }
}

// A key that goes to a tick: its time and its notice are had at once,
// between two ticks, for a front end to show in the same frame.
TEST(MomentsInASession, TheNoticeOfATickGoneToIsHadAtOnce) {
  Session session(Scene::Box);
  Ticks(session, 200);
  session.TakeKey(PictureKey::First, false);
  session.Tick();
  EXPECT_EQ(session.notice(), "Paused at 0.00 s (tick 0). P plays.");
  session.TakeKey(PictureKey::NextMoment, false);
  EXPECT_EQ(session.TimeText(), "1.39 s, tick 89 of 200");
  EXPECT_EQ(session.NoticeNow().rfind("Mass 2 meets the floor at tick 89", 0), 0u)
      << session.NoticeNow();
  session.TakeKey(PictureKey::StepForward, false);
  EXPECT_EQ(session.NoticeNow(), "Paused at 1.41 s (tick 90). P plays.");
  EXPECT_FALSE(session.Tick().notice) << "shown already";
}

TEST(MomentsInASession, TheStopwatchReadsTheTimeline) {
  Session session(Scene::Box);
  session.Pause(true);
  // Ten steps come first, so the stopwatch starts at tick 10 and a reading taken from the
  // timeline's start would show.
  for (int i = 0; i < 10; ++i) session.StepForward();
  session.TakeKey(PictureKey::Stopwatch, false);
  EXPECT_EQ(session.StopwatchText(), "0.000 s, 0 ticks");
  for (int i = 0; i < 90; ++i) session.StepForward();
  // 90 / 64 is 1.40625 s and 89 / 64 is 1.390625 s, rounded to the nearest millisecond.
  EXPECT_EQ(session.StopwatchText(), "1.406 s, 90 ticks");
  session.StepBack();
  EXPECT_EQ(session.StopwatchText(), "1.391 s, 89 ticks") << "a step back moves it back";
  session.StepForward();
  session.TakeKey(PictureKey::Stopwatch, false);  // stopped at 100
  for (int i = 0; i < 5; ++i) session.StepForward();
  EXPECT_EQ(session.StopwatchText(), "1.406 s, 90 ticks");
  EXPECT_EQ(MillisecondsText(1), "0.016 s");
  EXPECT_EQ(MillisecondsText(64 * 1000 + 63), "1,000.984 s");
}

TEST(MomentsInASession, ATakeOverDropsTheLaterOnesAndCtrlZBringsThemBack) {
  Session session(Scene::Box);
  Ticks(session, 300);
  const std::vector<Moment> all = session.moments().all();
  ASSERT_EQ(all, MomentsOf(Scene::Box, "tick 300\n"));
  session.Seek(100);
  const Vector3 mass = session.program().world().Masses[2].Position;
  session.TakeFromUser(PressCommand(mass.x, mass.y));
  std::vector<Moment> kept;
  for (const Moment& m : all) {
    // Moments on tick 100 itself stay, as that tick was already played when the user took over.
    // The take-over and then the grab follow them.
    if (m.tick <= 100) kept.push_back(m);
  }
  kept.push_back({.tick = 100, .kind = MomentKind::TakeOver});
  kept.push_back({.tick = 100, .kind = MomentKind::Grab, .mass = 2});
  EXPECT_EQ(session.moments().all(), kept);
  EXPECT_EQ(session.MomentWords(kept.back()), "Mass 3 taken hold of at tick 100, 1.56 s.");
  // Bringing back restores the whole earlier list, so the take-over and the grab are gone from it
  // again.
  session.BringBack();
  EXPECT_EQ(session.moments().all(), all);
}

}  // namespace
}  // namespace elastica
