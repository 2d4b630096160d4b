// Time in the user's hand: pauses, steps both ways, seeks, speeds and
// take-overs, in the session and in a recording being made. The world is
// exact, so every tick the user goes back to must be the same bits the
// program had at that tick the first time.
#include "session/timeline.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chain/chain_program.h"
#include "core/energy.h"
#include "core/physics.h"
#include "script/script_player.h"
#include "script/script_recorder.h"
#include "script/trace_run.h"
#include "script/trace_script.h"
#include "session/session.h"
#include "session/time_bar_state.h"
#include "session/timeline_csv.h"
#include "tests/played_worlds.h"
#include "tests/temp_recording.h"
#include "view/null_surface.h"
#include "wobble/box_program.h"

namespace elastica {
namespace {

using testing::TempRecording;

// Everything of a program's that decides a later bit, to the bit.
::testing::AssertionResult SameState(const Program& a, const Program& b) {
  if (std::memcmp(&a.world(), &b.world(), sizeof(World)) != 0) {
    return ::testing::AssertionFailure() << "the worlds differ";
  }
  if (!(a.drag() == b.drag())) return ::testing::AssertionFailure() << "the drags differ";
  if (a.StepUndone() != b.StepUndone()) return ::testing::AssertionFailure() << "undone differs";
  if (const auto* box = dynamic_cast<const BoxProgram*>(&a)) {
    const auto& other = dynamic_cast<const BoxProgram&>(b);
    for (int i = 0; i < kOptionBoxes; ++i) {
      if (box->OptionText(i) != other.OptionText(i) || box->ReadAs(i) != other.ReadAs(i)) {
        return ::testing::AssertionFailure() << "box " << i << " differs";
      }
    }
  } else {
    const auto& chain = dynamic_cast<const ChainProgram&>(a);
    const auto& other = dynamic_cast<const ChainProgram&>(b);
    if (chain.WindowLeft() != other.WindowLeft() || chain.WindowTop() != other.WindowTop() ||
        chain.LastLeft() != other.LastLeft() || chain.LastTop() != other.LastTop()) {
      return ::testing::AssertionFailure() << "the window differs";
    }
  }
  return ::testing::AssertionSuccess();
}

// Random sessions: whatever the user does with time, each tick the program
// stands at is the state it had there when it first got there, and the
// recording made meanwhile plays straight through to the same bits.
class RandomSession {
 public:
  // Recording all along; or, with `replay`, no recording but that replay
  // started now and then, to be paused, gone through, taken over and ended.
  RandomSession(Scene scene, unsigned seed, std::string replay = {})
      : session_(scene), random_(seed), replay_(std::move(replay)) {
    if (replay_.empty()) {
      EXPECT_EQ(session_.StartRecording(file_.Recorder(scene), /*afresh=*/true), "");
    }
  }

  void Play(int actions) {
    for (int i = 0; i < actions; ++i) {
      Act();
      Check();
      if (::testing::Test::HasFailure()) {
        ADD_FAILURE() << "after action " << i << ", at tick " << session_.ticks();
        return;
      }
    }
    if (!replay_.empty()) return;
    // A recording stopped at whatever tick the user stands on holds the
    // whole timeline that stands.
    const std::uint64_t end = session_.lastTick();
    session_.StopRecording();
    EXPECT_EQ(session_.recordingError(), "");
    World last{};
    const std::vector<World> worlds = WorldsOf(session_.scene(), file_.Text(), &last);
    ASSERT_EQ(worlds.size(), end + 1) << "stopped at tick " << session_.ticks();
    for (std::uint64_t t = 1; t < worlds.size() && t < states_.size(); ++t) {
      if (states_[t] == nullptr) continue;
      ASSERT_EQ(std::memcmp(&worlds[t], &states_[t]->world(), sizeof(World)), 0) << "tick " << t;
    }
    session_.Seek(end);
    EXPECT_EQ(std::memcmp(&last, &session_.program().world(), sizeof(World)), 0);
  }

 private:
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  float Near(float at, float by) {
    return at + std::uniform_real_distribution<float>(-by, by)(random_);
  }

  void Act() {
    const std::uint64_t before = session_.ticks();
    const std::uint64_t last = session_.timeline().last();
    // The first tick holds what came before the next: a take-over there
    // changes it, until a bring-back takes that away.
    std::unique_ptr<Program> first = before == 0 ? session_.program().Clone() : nullptr;
    const int action = Below(25);
    switch (action) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
      case 6:
      case 7: {
        const int calls = 1 + Below(12);
        for (int i = 0; i < calls; ++i) {
          const bool live = session_.ticks() == session_.timeline().last();
          const std::uint64_t was = session_.ticks();
          // The first tick holds all that came before the next.
          if (live && was == 0) Note(0);
          session_.Tick();
          if (live && session_.ticks() > was) Note(session_.ticks());
        }
        return;
      }
      case 8:
        session_.TakeKey(PictureKey::Pause, false);
        return;
      case 9: {
        const bool live = before == session_.timeline().last();
        if (live && before == 0) Note(0);
        session_.TakeKey(PictureKey::StepForward, false);
        if (live && session_.ticks() == before + 1) Note(session_.ticks());
        return;
      }
      case 10:
      case 11:
        session_.TakeKey(PictureKey::StepBack, false);
        return;
      case 12: {
        const std::uint64_t span = session_.lastTick() - session_.firstTick() + 1;
        session_.Seek(session_.firstTick() + std::uint64_t(Below(int(span))));
        return;
      }
      case 13:
        session_.TakeKey(Below(2) == 0 ? PictureKey::Slower : PictureKey::Faster, false);
        return;
      case 14:
        session_.TakeKey(Below(2) == 0 ? PictureKey::First : PictureKey::Last, false);
        return;
      case 15: {
        // Near a mass, so that drags happen.
        const Vector3& at = session_.program().world().Masses[SlotIndex(Below(4))].Position;
        session_.TakeFromUser(PressCommand(Near(at.x, 12), Near(at.y, 12)));
        break;
      }
      case 16:
      case 17: {
        const float x = Near(300, 250), y = Near(250, 240);
        session_.TakeFromUser(MoveCommand(x, y));
        break;
      }
      case 18:
        session_.TakeFromUser(ReleaseCommand());
        break;
      case 19: {
        constexpr PictureKey kKeys[] = {PictureKey::Mass1, PictureKey::Mass3, PictureKey::Left,
                                        PictureKey::Up,    PictureKey::Press, PictureKey::Down};
        session_.TakeKey(kKeys[Below(6)], Below(2) == 0);
        break;
      }
      case 20: {
        constexpr const char* kTexts[] = {"1", "0.5", "2", "0.05", "0,3", "x", "0.9", "1e3"};
        // Now and then a megabyte: kept states share it.
        static const std::string kLong = "0." + std::string(std::size_t(1) << 20, '9');
        const int which = Below(9);
        session_.TakeFromUser(TypeCommand(Below(6), which == 8 ? kLong : kTexts[which]));
        break;
      }
      case 21:
        if (!replay_.empty() && Below(3) == 0) {
          if (session_.Replaying() && Below(2) == 0) {
            session_.EndReplay();
          } else if (!session_.Replaying()) {
            ASSERT_EQ(session_.Replay(replay_, "random.txt"), "");
            states_.clear();
          }
          break;
        }
        session_.TakeFromUser(Below(4) == 0 ? RestartCommand() : SetCommand());
        break;
      case 22:
        session_.TakeFromUser(DragCommand(Below(2) == 0));
        break;
      case 23:
        // What the last take-over dropped, back, in place of what came since.
        if (session_.droppedTicks() > 0) {
          ASSERT_EQ(session_.droppedTicks(), dropped_.size());
          session_.BringBack();
          ASSERT_TRUE(session_.Paused());
          states_.resize(session_.ticks() + 1);
          if (droppedFirst_ != nullptr) states_[0] = std::move(droppedFirst_);
          for (std::unique_ptr<Program>& state : dropped_) states_.push_back(std::move(state));
          dropped_.clear();
          ASSERT_EQ(session_.lastTick() + 1, states_.size());
        }
        return;
      default:
        session_.TakeFromUser(WindowCommand(Near(3000, 600), Near(2000, 400)));
        break;
    }
    // What the user did at an earlier tick may have taken over there.
    if (session_.timeline().last() < last) {
      if (states_.size() < last + 1) states_.resize(last + 1);
      const auto later = states_.begin() + std::ptrdiff_t(session_.timeline().last() + 1);
      dropped_.assign(std::make_move_iterator(later), std::make_move_iterator(states_.end()));
      states_.erase(later, states_.end());
      droppedFirst_ = std::move(first);
    }
  }

  void Note(std::uint64_t tick) {
    if (states_.size() <= tick) states_.resize(tick + 1);
    states_[tick] = session_.program().Clone();
  }

  void Check() {
    const std::uint64_t at = session_.ticks();
    // At the last tick the program holds what came after it too.
    if (at == session_.lastTick() || at >= states_.size() || states_[at] == nullptr) return;
    EXPECT_TRUE(SameState(session_.program(), *states_[at])) << "tick " << at;
  }

  TempRecording file_;
  Session session_;
  std::mt19937 random_;
  std::string replay_;
  std::vector<std::unique_ptr<Program>> states_;
  std::vector<std::unique_ptr<Program>> dropped_;  // the last take-over's
  std::unique_ptr<Program> droppedFirst_;          // the first tick, as it stood before one there
};

TEST(Timeline, RandomSessionsComeBackToTheBit) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    for (const Scene scene : {Scene::Box, Scene::Chain}) {
      SCOPED_TRACE(::testing::Message()
                   << (scene == Scene::Box ? "wobble" : "chain") << " seed " << seed);
      RandomSession(scene, seed).Play(1500);
      if (HasFailure()) return;
    }
  }
}

// The same with replays that the user pauses, goes through, takes over and
// ends, the chain's window moving meanwhile.
TEST(Timeline, RandomSessionsWithReplaysComeBackToTheBit) {
  for (const Scene scene : {Scene::Box, Scene::Chain}) {
    const std::string replay = RecordingWithADrag(scene);
    for (unsigned seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(::testing::Message()
                   << (scene == Scene::Box ? "wobble" : "chain") << " seed " << seed);
      RandomSession(scene, seed, replay).Play(1500);
      if (HasFailure()) return;
    }
  }
}

TEST(Timeline, BackAndForthFollowsTheTimelineUntilNewInput) {
  Session session(Scene::Box);
  Ticks(session, 30);
  session.TakeFromUser(PressCommand(330, 380));
  Ticks(session, 10);
  session.TakeFromUser(ReleaseCommand());
  Ticks(session, 60);
  ASSERT_EQ(session.ticks(), 100u);
  const std::unique_ptr<Program> at100 = session.program().Clone();

  session.Seek(35);
  EXPECT_TRUE(session.Paused());
  EXPECT_EQ(session.ticks(), 35u);
  EXPECT_TRUE(session.program().drag().Dragging);
  session.Tick();
  EXPECT_EQ(session.notice(), "Paused at 0.55 s (tick 35). P plays.");
  EXPECT_EQ(session.TimeText(), "0.55 s, tick 35 of 100");
  // Passing over the picture takes nothing over.
  session.TakeFromUser(MoveCommand(10, 10));
  EXPECT_EQ(session.lastTick(), 100u);
  session.Pause(false);
  Ticks(session, 65);
  EXPECT_EQ(session.ticks(), 100u);
  EXPECT_TRUE(SameState(session.program(), *at100));

  // A typed text at tick 20 drops ticks 21 to 100; the program goes on from 20.
  session.Seek(20);
  session.TakeFromUser(TypeCommand(5, "0.3"));
  EXPECT_EQ(session.lastTick(), 20u);
  session.Pause(false);
  Ticks(session, 5);
  EXPECT_EQ(session.ticks(), 25u);
  EXPECT_EQ(session.lastTick(), 25u);
}

// A take-over says what it dropped, and bringing that back gives the
// timeline as it stood, paused where the user took over, whatever came
// after since gone; a recording being made holds the timeline that stands.
TEST(Timeline, ATakeOverSaysWhatItDroppedAndIsUndone) {
  TempRecording file;
  Session session(Scene::Box);
  ASSERT_EQ(session.StartRecording(file.Recorder(Scene::Box), /*afresh=*/true), "");
  session.TakeFromUser(PressCommand(330, 380));
  Ticks(session, 30);
  session.TakeFromUser(ReleaseCommand());
  Ticks(session, 1380);
  ASSERT_EQ(session.ticks(), 1410u);
  const std::unique_ptr<Program> at1410 = session.program().Clone();
  session.Seek(755);
  const std::unique_ptr<Program> at755 = session.program().Clone();
  EXPECT_EQ(session.droppedTicks(), 0u) << "a seek drops nothing";

  session.TakeFromUser(PressCommand(100, 100));
  session.Tick();
  EXPECT_EQ(session.notice(),
            "Took over at 11.80 s (tick 755): 655 later ticks dropped. Ctrl+Z brings them back.");
  EXPECT_EQ(session.TimeText(), "11.80 s, tick 755 of 755");
  EXPECT_EQ(session.droppedTicks(), 655u);
  EXPECT_EQ(TimeBarOf(session).bringBack, "Bring back the 655 later ticks (Ctrl+Z)");
  session.Pause(false);
  Ticks(session, 40);
  ASSERT_EQ(session.lastTick(), 795u);

  session.BringBack();
  EXPECT_TRUE(session.Paused());
  EXPECT_EQ(session.TimeText(), "11.80 s, tick 755 of 1,410");
  EXPECT_TRUE(SameState(session.program(), *at755));
  EXPECT_EQ(session.droppedTicks(), 0u);
  EXPECT_EQ(TimeBarOf(session).bringBack, "");
  session.Tick();
  EXPECT_EQ(session.notice(), "Brought back the 655 later ticks.");
  session.Seek(1410);
  EXPECT_TRUE(SameState(session.program(), *at1410));
  session.StopRecording();
  EXPECT_EQ(session.recordingError(), "");
  const std::vector<World> worlds = WorldsOf(Scene::Box, file.Text());
  ASSERT_EQ(worlds.size(), 1411u);
  EXPECT_EQ(std::memcmp(&worlds.back(), &at1410->world(), sizeof(World)), 0);
  EXPECT_EQ(file.Text().find("press 100 100"), std::string::npos);

  // A second take-over keeps only its own; a new beginning, none.
  session.Seek(100);
  session.TakeFromUser(SetCommand());
  session.Seek(50);
  session.TakeFromUser(SetCommand());
  EXPECT_EQ(session.droppedTicks(), 50u);
  session.TakeFromUser(RestartCommand());
  EXPECT_EQ(session.droppedTicks(), 50u) << "at the end, nothing more is dropped";
  ASSERT_EQ(session.ChangeProgram(Scene::Chain), "");
  EXPECT_EQ(session.droppedTicks(), 0u);
}

TEST(Timeline, TheFirstTickHoldsTheStart) {
  Session session(Scene::Chain);
  session.TakeFromUser(StartCommand(1500, 900));
  session.TakeFromUser(DragCommand(true));
  const std::unique_ptr<Program> start = session.program().Clone();
  Ticks(session, 40);
  session.TakeKey(PictureKey::First, false);
  EXPECT_EQ(session.ticks(), 0u);
  EXPECT_TRUE(SameState(session.program(), *start));
  session.TakeKey(PictureKey::StepBack, false);
  EXPECT_EQ(session.ticks(), 0u);
  session.TakeKey(PictureKey::Last, false);
  EXPECT_EQ(session.ticks(), 40u);
}

TEST(Timeline, SpeedChangesOnlyHowManyTicksACallTakes) {
  struct Case {
    int speed;
    int calls;
    std::uint64_t ticks;
  };
  for (const Case c : {Case{0, 16, 2}, Case{1, 16, 4}, Case{2, 16, 8}, Case{3, 16, 16},
                       Case{4, 16, 32}, Case{5, 16, 64}}) {
    Session session(Scene::Box);
    session.SetSpeed(c.speed);
    Ticks(session, c.calls);
    EXPECT_EQ(session.ticks(), c.ticks) << "speed " << c.speed;
    Session plain(Scene::Box);
    Ticks(plain, int(c.ticks));
    EXPECT_TRUE(SameState(session.program(), plain.program())) << "speed " << c.speed;
    EXPECT_EQ(session.shapes(), plain.shapes()) << "the last tick's frame";
  }
  Session session(Scene::Box);
  session.TakeKey(PictureKey::Slower, false);
  Ticks(session, 1);
  EXPECT_EQ(session.notice(), "Speed 1/2.");
  session.Pause(true);
  Ticks(session, 1);
  EXPECT_EQ(session.notice(), "Paused at 0.00 s (tick 0). P plays. Speed 1/2.");
  for (int i = 0; i < 9; ++i) session.TakeKey(PictureKey::Faster, false);
  EXPECT_EQ(session.speed(), 5);
  EXPECT_EQ(GroupedNumber(1380), "1,380");
  EXPECT_EQ(GroupedNumber(230400), "230,400");
  EXPECT_EQ(GroupedNumber(1234567), "1,234,567");
}

// A recording holds the timeline that stands: what the user went back over
// and did otherwise is gone from it, and one stopped while the user looks
// at an earlier tick holds all of it still, to its last tick.
TEST(Timeline, ARecordingIsCutBackToATakeOver) {
  TempRecording file;
  Session session(Scene::Box);
  ASSERT_EQ(session.StartRecording(file.Recorder(Scene::Box), /*afresh=*/true), "");
  Ticks(session, 700);
  session.TakeFromUser(PressCommand(330, 380));
  Ticks(session, 300);
  session.Seek(650);
  session.TakeFromUser(TypeCommand(1, "0.1"));
  session.TakeFromUser(SetCommand());
  session.Pause(false);
  Ticks(session, 50);
  const World last = session.program().world();
  session.Seek(680);
  session.StopRecording();
  EXPECT_EQ(session.recordingError(), "");
  const std::string text = file.Text();
  EXPECT_EQ(text.find("press"), std::string::npos) << text;
  EXPECT_NE(text.find("\ntick 640\nexpect 0"), std::string::npos) << text;
  EXPECT_NE(text.find("\ntick 10\ntype 2 0.1\nset\ntick 50\nexpect 0"), std::string::npos) << text;
  const std::vector<World> worlds = WorldsOf(Scene::Box, text);
  ASSERT_EQ(worlds.size(), 701u);
  EXPECT_EQ(std::memcmp(&worlds.back(), &last, sizeof(World)), 0);
  EXPECT_EQ(session.ticks(), 680u) << "the user stays where they look";
}

// The program closed while the user looks at an earlier tick: the
// recording still ends at the timeline's last tick, with its world.
TEST(Timeline, ARecordingStoppedAtAnEarlierTickHoldsTheTimelineThatStands) {
  struct Case {
    const char* what;
    void (*look)(Session&);
  };
  const Case cases[] = {
      {"at the first tick", [](Session& s) { s.TakeKey(PictureKey::First, false); }},
      {"half way", [](Session& s) { s.Seek(132); }},
      {"after a take-over brought back",
       [](Session& s) {
         s.Seek(30);
         s.TakeFromUser(PressCommand(100, 100));
         Ticks(s, 4);
         s.BringBack();
       }},
  };
  for (const Case& c : cases) {
    TempRecording file;
    Session session(Scene::Box);
    ASSERT_EQ(session.StartRecording(file.Recorder(Scene::Box), /*afresh=*/true), "");
    Ticks(session, 265);
    const World last = session.program().world();
    c.look(session);
    ASSERT_LT(session.ticks(), 265u) << c.what;
    session.StopRecording();
    EXPECT_EQ(session.recordingError(), "") << c.what;
    const std::vector<World> worlds = WorldsOf(Scene::Box, file.Text());
    ASSERT_EQ(worlds.size(), 266u) << c.what;
    EXPECT_EQ(std::memcmp(&worlds.back(), &last, sizeof(World)), 0) << c.what;
    EXPECT_EQ(file.Text().find("press"), std::string::npos) << c.what;
  }
}

TEST(Timeline, APipeCannotBeCutBackSoItsRecordingStops) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  Session session(Scene::Box);
  ASSERT_EQ(session.StartRecording(
                std::make_unique<trace::ScriptRecorder>(fds[1], ProgramName(Scene::Box)), true),
            "");
  Ticks(session, 20);
  session.Seek(5);
  session.TakeFromUser(SetCommand());
  EXPECT_EQ(session.recordingError(),
            "what reads it has every tick already, and cannot take back those after tick 5");
  session.StopRecording();
  ::close(fds[0]);
}

// A recording that stopped on a full disk (a file-size limit stands in for
// one) holds no tick that a take-over before its end dropped: it gives
// them up, and its error says where it now ends.
TEST(Timeline, ARecordingStoppedIsCutBackToATakeOver) {
  TempRecording file;
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  ::getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  small.rlim_cur = 2000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  Session session(Scene::Box);
  ASSERT_EQ(session.StartRecording(file.Recorder(Scene::Box), /*afresh=*/true), "");
  Ticks(session, 1100);
  for (int i = 0; i < 400 && session.recordingError().empty(); ++i) {
    session.TakeFromUser(MoveCommand(float(100 + i % 300) + 0.25f, 100.5f));
    session.Tick();
  }
  ::setrlimit(RLIMIT_FSIZE, &before);
  ASSERT_EQ(session.recordingError(), std::strerror(EFBIG));
  session.Seek(1050);
  session.TakeFromUser(PressCommand(300, 300));
  Ticks(session, 20);
  session.StopRecording();
  EXPECT_EQ(session.recordingError(), std::string(std::strerror(EFBIG)) +
                                          "; cut back to tick 1024 when the user took over there");
  EXPECT_TRUE(session.recordingKept());
  const std::vector<World> worlds = WorldsOf(Scene::Box, file.Text());
  ASSERT_EQ(worlds.size(), 1025u) << file.Text();
  session.Seek(1024);
  EXPECT_EQ(std::memcmp(&worlds.back(), &session.program().world(), sizeof(World)), 0);
}

// A seek far ahead in a replay goes on a slice at a time, saying how far
// it has come, and Esc stops it there, paused, the replay still standing.
TEST(Timeline, ALongSeekGoesOnInSlicesAndEscStopsIt) {
  Session session(Scene::Chain);
  ASSERT_EQ(session.Replay("tick 4294967295\n", "huge.txt"), "");
  session.Seek(4294967295);
  EXPECT_TRUE(session.Seeking());
  EXPECT_EQ(session.ticks(), kSeekTicksPerCall);
  session.Tick();
  EXPECT_EQ(session.ticks(), 2 * kSeekTicksPerCall);
  EXPECT_EQ(session.notice(), "Going to tick 4,294,967,295: 0%. Esc stops there.");
  session.Escape();
  EXPECT_FALSE(session.Seeking());
  EXPECT_TRUE(session.Replaying());
  EXPECT_TRUE(session.Paused());
  session.Tick();
  EXPECT_EQ(session.ticks(), 2 * kSeekTicksPerCall);
  EXPECT_EQ(session.notice(), "Replay of huge.txt, paused at 512.00 s (tick 32,768). P plays.");
  // A seek within reach is there at once; any other input stops a long one.
  session.Seek(100000);
  EXPECT_TRUE(session.Seeking());
  session.TakeKey(PictureKey::StepBack, false);
  EXPECT_FALSE(session.Seeking());
  session.Seek(session.ticks() + 10);
  EXPECT_FALSE(session.Seeking());
}

// A replay can be gone through as the user's own timeline: ahead of where
// it has played too, checking its expect lines as it first passes them.
TEST(Timeline, AReplayIsSeekedAcrossItsWholeRecording) {
  for (const Scene scene : {Scene::Box, Scene::Chain}) {
    const std::string text = RecordingWithADrag(scene);
    const std::vector<World> worlds = WorldsOf(scene, text);
    Session session(scene);
    ASSERT_EQ(session.Replay(text, "drag.txt"), "");
    EXPECT_EQ(session.lastTick(), 1320u);
    session.Seek(1000);
    EXPECT_TRUE(session.Replaying());
    EXPECT_EQ(std::memcmp(&session.program().world(), &worlds[1000], sizeof(World)), 0);
    session.Seek(110);
    EXPECT_EQ(std::memcmp(&session.program().world(), &worlds[110], sizeof(World)), 0);
    session.TakeKey(PictureKey::StepForward, false);
    EXPECT_EQ(std::memcmp(&session.program().world(), &worlds[111], sizeof(World)), 0);
    session.Seek(session.lastTick());
    EXPECT_EQ(std::memcmp(&session.program().world(), &worlds.back(), sizeof(World)), 0);
    // The lines after its last tick are checked as it goes on from there.
    EXPECT_TRUE(session.Replaying());
    session.TakeKey(PictureKey::StepForward, false);
    EXPECT_FALSE(session.Replaying());
    EXPECT_EQ(session.replayStatus().rfind("held: it matched the recording at all", 0), 0u)
        << session.replayStatus();
    // Its ticks stay the user's to go back to.
    session.Seek(500);
    EXPECT_EQ(std::memcmp(&session.program().world(), &worlds[500], sizeof(World)), 0);
  }
}

TEST(Timeline, APausedReplayIsTakenOverWhereItStands) {
  const std::string text = RecordingWithADrag(Scene::Box);
  Session session(Scene::Box);
  ASSERT_EQ(session.Replay(text, "drag.txt"), "");
  session.Seek(600);
  // While it plays the user's input waits; paused, a press takes over.
  session.TakeFromUser(MoveCommand(5, 5));
  EXPECT_TRUE(session.Replaying());
  session.TakeFromUser(PressCommand(330, 380));
  EXPECT_FALSE(session.Replaying());
  EXPECT_EQ(session.replayStatus(), "taken over at tick 600");
  EXPECT_EQ(session.replayReport(), "drag.txt: taken over at tick 600");
  EXPECT_EQ(session.lastTick(), 600u);
  session.Pause(false);
  Ticks(session, 10);
  EXPECT_EQ(session.ticks(), 610u);
  // The replay's ticks before it are still there to go back to.
  const std::vector<World> worlds = WorldsOf(Scene::Box, text);
  session.Seek(300);
  EXPECT_EQ(std::memcmp(&session.program().world(), &worlds[300], sizeof(World)), 0);
}

// A key that does nothing (an arrow before a key put the keyboard's
// pointer on the picture) takes nothing over, in a replay as on the user's
// own timeline; one that does, does.
TEST(Timeline, AKeyThatDoesNothingTakesNothingOver) {
  const std::string text = RecordingWithADrag(Scene::Box);
  Session session(Scene::Box);
  ASSERT_EQ(session.Replay(text, "drag.txt"), "");
  session.Seek(600);
  session.TakeKey(PictureKey::Left, false);
  session.TakeKey(PictureKey::Press, false);
  EXPECT_TRUE(session.Replaying());
  EXPECT_EQ(session.replayStatus(), "paused") << "a replay standing paused says so";
  session.TakeKey(PictureKey::Mass2, false);
  EXPECT_FALSE(session.Replaying());
  EXPECT_EQ(session.replayStatus(), "taken over at tick 600");
}

TEST(Timeline, AReplayThatPartsSaysSoWhenASeekPassesIt) {
  std::string text = RecordingWithADrag(Scene::Box);
  const std::size_t last = text.rfind("expect 3 ");
  ASSERT_NE(last, std::string::npos);
  text[last + 9] = text[last + 9] == '0' ? '1' : '0';
  Session session(Scene::Box);
  ASSERT_EQ(session.Replay(text, "bad.txt"), "");
  session.Seek(session.lastTick());
  session.Pause(false);
  session.Tick();
  EXPECT_TRUE(session.replayParted());
  EXPECT_FALSE(session.Replaying());
}

// The chain's window moved while a replay played: the hand-over places it
// where it stands, and whichever way the user comes to a later tick, by
// playing through, stepping on, seeking or a walk of the timeline, the
// chain there is the same to the bit.
TEST(Timeline, EveryWayToATickAfterAHandOverIsTheSame) {
  const std::string text = RecordingWithADrag(Scene::Chain);
  Session session(Scene::Chain);
  ASSERT_EQ(session.Replay(text, "drag.txt"), "");
  Ticks(session, 40);
  session.TakeFromUser(WindowCommand(9000, 2250));  // noted, not taken, while it plays
  Ticks(session, 20);
  session.EndReplay();
  Ticks(session, 100);
  ASSERT_EQ(session.ticks(), 160u);
  const std::unique_ptr<Program> lived = session.program().Clone();

  session.Seek(30);
  for (int i = 0; i < 130; ++i) session.StepForward();
  ASSERT_EQ(session.ticks(), 160u);
  EXPECT_TRUE(SameState(session.program(), *lived)) << "stepped on";
  session.Seek(100);
  session.Pause(false);
  Ticks(session, 60);
  EXPECT_TRUE(SameState(session.program(), *lived)) << "played on";
  session.Seek(0);
  session.Seek(160);
  EXPECT_TRUE(SameState(session.program(), *lived)) << "sought";
  std::unique_ptr<Program> walked = trace::MakeProgram(Scene::Chain);
  session.timeline().Walk(*walked, 20, 160, [](std::uint64_t, const Program&) {});
  EXPECT_TRUE(SameState(*walked, *lived)) << "walked";
}

// Gone back to an earlier tick after the chain's window moved, the window
// is where the user left it: moved one more pixel, it pushes the chain by
// one pixel, not by everything it moved meanwhile; and the recording made
// meanwhile says so.
TEST(Timeline, AWindowMovedAfterGoingBackPushesOnlyByItsMove) {
  TempRecording file;
  Session session(Scene::Chain);
  ASSERT_EQ(session.StartRecording(file.Recorder(Scene::Chain), /*afresh=*/true), "");
  Ticks(session, 10);
  session.TakeFromUser(WindowCommand(9000, 0));
  Ticks(session, 300);
  session.Seek(10);
  session.TakeFromUser(WindowCommand(9015, 0));
  session.Pause(false);
  session.Tick();
  ChainProgram moved;
  NullSurface none;
  for (int i = 0; i < 10; ++i) moved.Take(TickCommand(), none);
  moved.Take(WindowCommand(15, 0), none);
  moved.Take(TickCommand(), none);
  EXPECT_EQ(std::memcmp(&session.program().world(), &moved.world(), sizeof(World)), 0);
  Ticks(session, 50);
  session.StopRecording();
  World last{};
  WorldsOf(Scene::Chain, file.Text(), &last);
  EXPECT_EQ(std::memcmp(&last, &session.program().world(), sizeof(World)), 0);
  EXPECT_NE(file.Text().find("\nplace 9000 0\n"), std::string::npos) << file.Text();
}

// Tick 0 of a replay holds what its recording does before its first tick,
// however it is reached: opened there, or gone back to from later; and
// its picture shows it.
TEST(Timeline, TickZeroOfAReplayHoldsWhatComesBeforeItsFirstTick) {
  const struct {
    Scene scene;
    std::string text;
  } cases[] = {
      {Scene::Box, "drag natural\ntype 6 0.2\nset\ntick 20\n"},
      {Scene::Chain, "start 3000 1500\ndrag natural\ntick 20\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Session opened(c.scene);
    ASSERT_EQ(opened.Replay(c.text, "before.txt"), "");
    opened.Seek(0);
    EXPECT_FALSE(opened.shapes().empty());
    EXPECT_TRUE(opened.program().drag().Rules == DragRules::Natural);
    Session back(c.scene);
    ASSERT_EQ(back.Replay(c.text, "before.txt"), "");
    back.Seek(5);
    back.Seek(0);
    EXPECT_TRUE(SameState(opened.program(), back.program()));
    EXPECT_EQ(opened.shapes(), back.shapes());
    // Taken over there, the program goes on with them.
    opened.TakeFromUser(PressCommand(1, 1));
    EXPECT_FALSE(opened.Replaying());
    EXPECT_EQ(std::memcmp(&opened.program().world(), &back.program().world(), sizeof(World)), 0);
  }
  Session box(Scene::Box);
  ASSERT_EQ(box.Replay(cases[0].text, "before.txt"), "");
  box.Seek(0);
  EXPECT_EQ(box.program().optionTexts()->OptionText(5), "0.2");
}

// A button pressed on a mass and let go at an earlier tick gone back to
// meanwhile is let go: nothing stays held at the end.
TEST(Timeline, AReleaseAtAnEarlierTickIsARelease) {
  Session session(Scene::Box);
  Ticks(session, 200);
  const Vector3& at = session.program().world().Masses[0].Position;
  session.TakeFromUser(PressCommand(at.x, at.y));
  Ticks(session, 20);
  ASSERT_TRUE(session.program().drag().Dragging);
  session.Pause(true);
  session.Seek(0);
  session.TakeFromUser(MoveCommand(10, 10));  // passing over: the future stands
  EXPECT_EQ(session.lastTick(), 220u);
  session.TakeFromUser(ReleaseCommand());
  EXPECT_EQ(session.lastTick(), 0u);
  session.Seek(session.lastTick());
  session.Pause(false);
  Ticks(session, 5);
  EXPECT_FALSE(session.program().drag().Dragging);
  EXPECT_FALSE(session.heldMass());
  // A button let go that was not pressed on the picture is still nothing.
  session.Seek(2);
  session.TakeFromUser(ReleaseCommand());
  EXPECT_EQ(session.lastTick(), 5u);
}

// A timeline past its thousand states kept thins them and still gives
// every tick back exactly.
TEST(Timeline, AThinnedTimelineGivesBackEveryTick) {
  Session session(Scene::Chain);
  constexpr std::uint64_t kTicks = kTicksPerKeyframe * (kMaxKeyframes + 300);
  std::vector<World> worlds;
  for (std::uint64_t t = 0; t < kTicks; ++t) {
    if (t % 40000 == 7) worlds.push_back(session.program().world());
    if (t % 5000 == 0) session.TakeFromUser(WindowCommand(float(t % 7000), 100));
    session.Tick();
  }
  for (std::size_t i = 0; i < worlds.size(); ++i) {
    session.Seek(std::uint64_t(i) * 40000 + 7);
    EXPECT_EQ(std::memcmp(&session.program().world(), &worlds[i], sizeof(World)), 0) << i;
  }
}

// What the trace tool prints of a recording, text for text.
std::string TraceColumns(Scene scene, const std::string& text, const std::string& columns) {
  TempRecording file;
  std::ofstream(file.path(), std::ios::binary) << text;
  const std::string command = std::string(ELASTICA_TRACE) + " --columns " + columns + " --csv " +
                              (scene == Scene::Box ? "wobble" : "chain") + " '" + file.path() + "'";
  std::string printed;
  FILE* pipe = ::popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  if (pipe == nullptr) return printed;
  char block[1 << 16];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, pipe)) > 0;) {
    printed.append(block, got);
  }
  EXPECT_EQ(::pclose(pipe), 0);
  return printed;
}

// Every tick of a replay's timeline, every quantity or those a graph
// shows: what the trace tool prints of the same recording, text for text,
// from tick 0 on.
TEST(TimelineCsv, HoldsWhatTheTraceToolPrints) {
  for (const Scene scene : {Scene::Chain, Scene::Box}) {
    const std::string text = RecordingWithADrag(scene);
    Session session(scene);
    ASSERT_EQ(session.Replay(text, "drag.txt"), "");
    session.Seek(session.lastTick());
    const std::string csv = TimelineCsv(session);
    EXPECT_EQ(csv.substr(0, csv.find('\n')).rfind("tick,t,m1.x,m1.y,m1.vx,m1.vy,", 0), 0u);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), std::ptrdiff_t(session.lastTick() + 2));
    EXPECT_EQ(csv, TraceColumns(scene, text, "all"));
    // A phase plot's: tick and t, then across and up, each once.
    const GraphChoice phase{.x = {Measure::Y, 0}, .ys = {{Measure::Vy, 0}, {Measure::Y, 0}}};
    TimelineCsvWriter graphed(session, GraphedColumns(phase));
    while (graphed.Next(500)) {
    }
    ASSERT_TRUE(graphed.Done());
    EXPECT_EQ(graphed.first(), 0u);
    EXPECT_EQ(graphed.last(), session.lastTick());
    EXPECT_EQ(graphed.Take(), TraceColumns(scene, text, "tick,t,m1.y,m1.vy"));
  }
  // One rule in both for the commands a tick's row holds: tick 0 what comes
  // before tick 1, the last tick what comes after it; here what the user
  // did after the last tick of a recording stopped there.
  struct Case {
    const char* what;
    void (*before)(Session&);  // before tick 1
    void (*after)(Session&);   // after tick 40
  };
  const Case cases[] = {
      {"a restart", [](Session&) {}, [](Session& s) { s.TakeFromUser(RestartCommand()); }},
      {"a Set",
       [](Session& s) {
         s.TakeFromUser(TypeCommand(0, "2"));
         s.TakeFromUser(SetCommand());
       },
       [](Session& s) {
         s.TakeFromUser(TypeCommand(5, "0.5"));
         s.TakeFromUser(SetCommand());
       }},
      {"a press", [](Session& s) { s.TakeFromUser(PressCommand(100, 100)); },
       [](Session& s) {
         s.TakeFromUser(PressCommand(300, 300));
         s.TakeFromUser(MoveCommand(200, 200));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempRecording file;
    Session session(Scene::Box);
    ASSERT_EQ(session.StartRecording(file.Recorder(Scene::Box), /*afresh=*/true), "");
    c.before(session);
    Ticks(session, 40);
    c.after(session);
    session.Pause(true);
    session.StopRecording();
    EXPECT_EQ(TimelineCsv(session), TraceColumns(Scene::Box, file.Text(), "all"));
  }
}

// Written a slice at a time, the same text; a take-over meanwhile stops it,
// since the ticks it writes no longer stand.
TEST(TimelineCsv, InSlicesTheSameUntilTheTicksChange) {
  const std::string text = RecordingWithADrag(Scene::Box);
  Session session(Scene::Box);
  ASSERT_EQ(session.Replay(text, "drag.txt"), "");
  session.Seek(session.lastTick());
  TimelineCsvWriter writer(session);
  std::string sliced;
  int slices = 0;
  for (bool more = true; more; ++slices) {
    more = writer.Next(100);
    sliced += writer.Take();
    EXPECT_LE(writer.Share(), 1.0);
  }
  EXPECT_TRUE(writer.Done());
  EXPECT_EQ(slices, 14);
  EXPECT_EQ(sliced, TimelineCsv(session));

  TimelineCsvWriter stopped(session);
  EXPECT_TRUE(stopped.Next(100));
  session.Seek(50);
  session.TakeFromUser(PressCommand(300, 300));
  EXPECT_FALSE(stopped.Next(100));
  EXPECT_FALSE(stopped.Done());
}

// A replay played part of the way holds only the ticks it played, as they
// were: none reckoned without the recording's presses.
TEST(TimelineCsv, HoldsOnlyWhatAReplayPlayed) {
  const std::string text = RecordingWithADrag(Scene::Chain);
  const std::vector<World> worlds = WorldsOf(Scene::Chain, text);
  Session session(Scene::Chain);
  ASSERT_EQ(session.Replay(text, "drag.txt"), "");
  Ticks(session, 150);
  session.Seek(110);
  std::istringstream lines(TimelineCsv(session));
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 1u + 151u);
  std::istringstream row(rows[1 + 120]);
  std::string cell;
  std::getline(row, cell, ',');
  EXPECT_EQ(cell, "120");
  std::getline(row, cell, ',');  // t
  std::getline(row, cell, ',');
  EXPECT_EQ(std::strtof(cell.c_str(), nullptr), worlds[120].Masses[0].Position.x);
}

}  // namespace
}  // namespace elastica
