// The session, natively: the rules of what may happen when, the replay's
// news and the notice, as every front end shows them.
#include "session/session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "chain/chain_program.h"
#include "programs/float_text.h"
#include "programs/tick_pacer.h"
#include "script/trace_run.h"
#include "session/notices.h"
#include "session/time_bar_state.h"
#include "tests/temp_recording.h"
#include "wobble/box_program.h"

namespace elastica {
namespace {

constexpr int kFiveSeconds = 5 * kTicksPerSecond;

void Ticks(Session& session, int n) {
  for (int i = 0; i < n; ++i) session.Tick();
}

using testing::TempRecording;

// What a user does in a few seconds of either program: a drag and fling,
// and in the chain a window moved; past the first set of expect lines.
void UseIt(Session& session) {
  if (session.scene() == Scene::Box) session.TakeFromUser(TypeCommand(5, "0.2"));
  session.TakeFromUser(SetCommand());
  Ticks(session, 20);
  session.TakeFromUser(PressCommand(330, 380));
  session.TakeFromUser(WindowCommand(1800, 3000));
  for (int i = 0; i < 8; ++i) {
    session.TakeFromUser(MoveCommand(float(330 - 10 * i), float(380 - 12 * i)));
    session.Tick();
  }
  session.TakeFromUser(ReleaseCommand());
  Ticks(session, 700);
}

std::string RecordingOf(Scene scene) {
  TempRecording file;
  Session session(scene);
  EXPECT_EQ(session.StartRecording(file.Recorder(scene), /*afresh=*/false), "");
  UseIt(session);
  session.StopRecording();
  return file.Text();
}

std::size_t ExpectLines(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t at = text.find("\nexpect "); at != std::string::npos;
       at = text.find("\nexpect ", at + 1)) {
    ++n;
  }
  return n;
}

// Plays the replay to its end; the changes of the tick at which it ended.
Session::Changes PlayOut(Session& session) {
  for (int i = 0; i < 100000; ++i) {
    const Session::Changes changes = session.Tick();
    if (changes.replayEnded) return changes;
  }
  ADD_FAILURE() << "the replay did not end";
  return {};
}

TEST(Session, TicksTellWhatChanged) {
  Session box(Scene::Box);
  Session::Changes first = box.Tick();
  EXPECT_TRUE(first.shapes);
  EXPECT_TRUE(first.texts) << "a new program's texts are to be shown";
  EXPECT_FALSE(first.program);
  EXPECT_TRUE(box.Tick().shapes) << "the square falls";
  EXPECT_FALSE(box.Tick().texts);
  box.TakeFromUser(TypeCommand(0, "2"));
  EXPECT_TRUE(box.Tick().texts);

  Session chain(Scene::Chain);
  Ticks(chain, 2000);  // it settles in under 900
  for (int i = 0; i < 100; ++i) ASSERT_FALSE(chain.Tick().shapes) << "tick " << i;
  chain.TakeFromUser(WindowCommand(1500, 0));
  EXPECT_TRUE(chain.Tick().shapes);

  EXPECT_EQ(chain.ChangeProgram(Scene::Box), "");
  EXPECT_EQ(chain.scene(), Scene::Box);
  EXPECT_TRUE(chain.Tick().program);
}

TEST(Session, AReplayHoldsAndSaysSoWhileTheUserWaits) {
  for (const Scene scene : {Scene::Box, Scene::Chain}) {
    const std::string text = RecordingOf(scene);
    Session session(scene);
    ASSERT_EQ(session.Replay(text, "r.txt"), "");
    EXPECT_TRUE(session.Replaying());
    EXPECT_EQ(session.replayStatus(), "playing");
    EXPECT_TRUE(session.Tick().status);
    EXPECT_NE(session.notice().find("Esc"), std::string::npos) << session.notice();
    session.TakeFromUser(PressCommand(100, 100));  // not taken while it plays
    const Session::Changes end = PlayOut(session);
    EXPECT_TRUE(end.status);
    EXPECT_FALSE(session.Replaying());
    const std::string held = "held: it matched the recording at all " +
                             std::to_string(ExpectLines(text)) + " of its checks";
    EXPECT_EQ(session.replayStatus(), held);
    EXPECT_EQ(session.replayReport(), "r.txt: " + held);
    EXPECT_EQ(session.notice(), "The replay matched the recording at all " +
                                    std::to_string(ExpectLines(text)) + " of its checks.");
    Ticks(session, kFiveSeconds);
    EXPECT_EQ(session.notice(), "");
  }
}

TEST(Session, AChangedDigitParts) {
  std::string text = RecordingOf(Scene::Box);
  const std::size_t expect = text.find("\nexpect ");
  ASSERT_NE(expect, std::string::npos);
  const std::size_t line =
      std::size_t(std::count(text.begin(), text.begin() + long(expect), '\n')) + 2;
  char& digit = text[expect + std::string("\nexpect 0 ").size() + 7];
  digit = digit == '0' ? '1' : '0';
  Session session(Scene::Box);
  ASSERT_EQ(session.Replay(text, "r.txt"), "");
  PlayOut(session);
  const std::string at = std::to_string(line);
  EXPECT_EQ(session.replayStatus(), "parted from the recording at line " + at +
                                        ": mass 1 was not where the recording has it");
  EXPECT_EQ(session.replayReport(),
            "r.txt:" + at + ": the replay parted from its recording: mass 1 (slot 0)");
  EXPECT_EQ(session.notice(), "The replay parted from the recording at line " + at +
                                  ": mass 1 was not where the recording has it.");
}

// Esc, or another program chosen: the replay stops there, and says so.
TEST(Session, AReplayEndedEarlySaysSo) {
  const std::string text = RecordingOf(Scene::Box);
  struct Case {
    const char* what;
    void (*end)(Session&);
    const char* status;
    Scene after;
  };
  const Case cases[] = {
      {"Esc", [](Session& s) { s.EndReplay(); }, "stopped before its end", Scene::Box},
      {"another program", [](Session& s) { EXPECT_EQ(s.ChangeProgram(Scene::Chain), ""); },
       "stopped before its end: another program was chosen", Scene::Chain},
  };
  for (const Case& c : cases) {
    Session session(Scene::Box);
    ASSERT_EQ(session.Replay(text, "r.txt"), "");
    Ticks(session, 10);
    c.end(session);
    const Session::Changes changes = session.Tick();
    EXPECT_TRUE(changes.replayEnded) << c.what;
    EXPECT_TRUE(changes.status) << c.what;
    EXPECT_FALSE(session.Replaying()) << c.what;
    EXPECT_EQ(session.replayStatus(), c.status);
    EXPECT_EQ(session.replayReport(), "r.txt: stopped before its end") << c.what;
    EXPECT_EQ(session.scene(), c.after) << c.what;
    // The user's turn at once.
    session.TakeFromUser(PressCommand(100, 100));
    session.TakeFromUser(ReleaseCommand());
  }
}

// A file that cannot be played changes nothing, whichever program it names:
// the world goes on as in a session that was never asked.
TEST(Session, AFileThatCannotBePlayedChangesNothing) {
  struct Case {
    std::string text;
    const char* problem;  // what the status begins with, after "not played: "
  };
  const Case cases[] = {
      {"tick 1\nfling 3\n", "bad.txt:2: "},
      {"# chain (Elastica) 1.0.0 recording\ntick 1\nbogus\n", "bad.txt:3: "},
      {"# wobble (Elastica) 1.0.0 recording\ntick 1\nwindow 3 4\n", "bad.txt:3: "},
      {std::string(trace::kMaxScriptBytes + 1, '#'), "bad.txt: larger than 64 MiB"},
  };
  for (const Case& c : cases) {
    Session session(Scene::Box), untouched(Scene::Box);
    session.TakeFromUser(PressCommand(90, 90));
    untouched.TakeFromUser(PressCommand(90, 90));
    Ticks(session, 3);
    Ticks(untouched, 3);
    const std::string problem = session.Replay(c.text, "bad.txt");
    EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
    EXPECT_EQ(session.replayStatus(), "not played: " + problem);
    EXPECT_FALSE(session.Replaying());
    EXPECT_EQ(session.scene(), Scene::Box);
    const Session::Changes changes = session.Tick();
    untouched.Tick();
    EXPECT_FALSE(changes.program);
    EXPECT_FALSE(changes.texts);
    EXPECT_EQ(session.program().world(), untouched.program().world()) << problem;
  }
}

TEST(Session, ARecordingOfTheOtherProgramPlaysThere) {
  Session session(Scene::Box);
  ASSERT_EQ(session.Replay(RecordingOf(Scene::Chain), "chain.txt"), "");
  EXPECT_EQ(session.scene(), Scene::Chain);
  EXPECT_TRUE(session.Tick().program);
  PlayOut(session);
  EXPECT_EQ(session.replayStatus().rfind("held: ", 0), 0u) << session.replayStatus();
}

// A script with no first line naming its program, opened in the other one:
// it plays where it can, and the status says why.
TEST(Session, AScriptOfTheOtherProgramPlaysThere) {
  Session session(Scene::Box);
  ASSERT_EQ(session.Replay("window 300 0\ntick 5\n", "chain-pull.txt"), "");
  EXPECT_EQ(session.scene(), Scene::Chain);
  EXPECT_EQ(session.replayStatus(), "playing in chain: it is a script of that program's");
  ASSERT_EQ(session.Replay("type 1 2\nset\ntick 5\n", "heavy.txt"), "");
  EXPECT_EQ(session.scene(), Scene::Box);
  // One that neither program takes is refused as this one's.
  EXPECT_EQ(session.Replay("window 1 2\nset\n", "both.txt"),
            "both.txt:1: window is a command of chain only");
  EXPECT_EQ(session.scene(), Scene::Box);
}

// While a recording is made, nothing may throw it away: no replay, no other
// program; the recording goes on, and holds what the user did throughout.
TEST(Session, ARecordingIsNeverThrownAway) {
  const std::string other = RecordingOf(Scene::Chain);
  TempRecording file;
  Session session(Scene::Box);
  ASSERT_EQ(session.StartRecording(file.Recorder(Scene::Box), /*afresh=*/true), "");
  Ticks(session, 5);
  const std::string refused = session.Replay(other, "chain.txt");
  EXPECT_EQ(refused, "chain.txt: a recording is being made: stop it first (it goes on)");
  EXPECT_EQ(session.replayStatus(), "not played: " + refused);
  EXPECT_EQ(session.ChangeProgram(Scene::Chain),
            "a recording is being made: stop it first (it goes on)");
  EXPECT_EQ(session.scene(), Scene::Box);
  EXPECT_FALSE(session.Replaying());
  EXPECT_TRUE(session.Recording());
  UseIt(session);
  session.StopRecording();
  EXPECT_EQ(session.recordingError(), "");

  const std::string text = file.Text();
  EXPECT_NE(text.find("\ntype 6 0.2\n"), std::string::npos) << text;
  Session replay(Scene::Chain);
  ASSERT_EQ(replay.Replay(text, "wobble.txt"), "");
  PlayOut(replay);
  EXPECT_EQ(replay.replayStatus().rfind("held: ", 0), 0u) << replay.replayStatus();
}

// However many lines come before a tick, a tick of the front end plays
// only some of them, so that the user is answered between two; the world
// comes out as in the trace tool, to the bit, and Esc still ends it.
TEST(Session, AReplayBusyBeforeItsTickLetsTheUserIn) {
  std::string text = "type 1 " + std::string(1000000, '1') + "\ntype 6 0.05\n";
  for (int i = 0; i < 100000; ++i) text += "set\n";
  text += "tick 3\n";
  const trace::ScriptResult read = trace::ParseScript(text, Scene::Box);
  ASSERT_TRUE(read.ok());
  class Last final : public trace::TraceSink {
   public:
    bool AfterTick(std::uint64_t, const World& w, bool) override {
      world = w;
      return true;
    }
    World world{};
  } tool;
  trace::RunScript(Scene::Box, read.script, tool);

  Session session(Scene::Box);
  ASSERT_EQ(session.Replay(text, "busy.txt"), "");
  World replayed{};
  int ticks = 0;
  for (; ticks < 1000; ++ticks) {
    const Session::Changes changes = session.Tick();
    if (!session.Replaying()) break;
    replayed = session.program().world();
    // A tick of the front end's that played no tick of the recording's
    // drew nothing, after the first, which shows the picture at tick 0.
    if (ticks > 0 && ticks < 5) {
      EXPECT_FALSE(changes.shapes) << ticks;
    }
  }
  EXPECT_GT(ticks, 5) << "the lines before the first tick took more than one tick's share";
  EXPECT_TRUE(replayed == tool.world) << "the world as the trace tool leaves it";
  EXPECT_EQ(session.replayStatus(), "held: the recording has no checks to compare it with");

  Session stopped(Scene::Box);
  ASSERT_EQ(stopped.Replay(text, "busy.txt"), "");
  stopped.Tick();
  stopped.EndReplay();
  EXPECT_FALSE(stopped.Replaying());
  EXPECT_EQ(stopped.replayStatus(), "stopped before its end");
}

// A text pasted into a box, whatever it holds, is one line of the
// recording: the recording reads, and replays to the bit.
TEST(Session, PastedTextsStayTexts) {
  const std::string texts[] = {
      "1\n2",
      "0.5\nrestart",
      "0.5\r\nset",
      "2\r",
      std::string("0.2\0tick 9", 10),
      "\x1b[31m3\x7f",
      "\xff\xfe\xc3(0.7",
      "1e\x01"
      "5",
  };
  for (const std::string& pasted : texts) {
    TempRecording file;
    Session session(Scene::Box);
    ASSERT_EQ(session.StartRecording(file.Recorder(Scene::Box), false), "");
    session.TakeFromUser(TypeCommand(0, pasted));
    session.TakeFromUser(SetCommand());
    Ticks(session, 30);
    session.StopRecording();
    const std::string text = file.Text();
    const std::string shown = session.program().optionTexts()->OptionText(0);
    EXPECT_EQ(shown.find_first_of(std::string("\n\r\0\x1b\x7f", 5)), std::string::npos) << shown;
    EXPECT_EQ(text.find("\nrestart"), std::string::npos) << text;
    EXPECT_EQ(text.find("\ntick 9"), std::string::npos) << text;
    Session replay(Scene::Box);
    ASSERT_EQ(replay.Replay(text, "pasted.txt"), "") << text;
    PlayOut(replay);
    EXPECT_EQ(replay.replayStatus().rfind("held: it matched", 0), 0u)
        << replay.replayStatus() << text;
    EXPECT_EQ(replay.program().optionTexts()->OptionText(0), shown);
  }
}

// The drag's rules are the user's: recorded before the first tick, kept
// for a new program, named on the picture when they change, and the
// user's again after a replay of other rules.
TEST(Session, TheDragRulesAreTheUsersAndRecorded) {
  TempRecording file;
  Session session(Scene::Chain);
  session.TakeFromUser(StartCommand(1500, 3000));
  session.TakeFromUser(DragCommand(true));
  EXPECT_TRUE(session.NaturalDrag());
  session.Tick();
  EXPECT_EQ(session.notice().rfind("Drag: natural", 0), 0u) << session.notice();
  ASSERT_EQ(session.StartRecording(file.Recorder(Scene::Chain), /*afresh=*/true), "");
  Ticks(session, 900);
  session.TakeFromUser(PressCommand(300.5f, 365.25f));
  session.TakeFromUser(MoveCommand(316, 362));
  Ticks(session, 3);
  session.TakeFromUser(DragCommand(false));
  Ticks(session, 20);
  session.StopRecording();
  const std::string text = file.Text();
  EXPECT_LT(text.find("\nstart 1500 3000\ndrag natural\n"), text.find("\ntick")) << text;
  EXPECT_NE(text.find("\ndrag classic\n"), std::string::npos) << text;

  Session replay(Scene::Chain);
  replay.TakeFromUser(DragCommand(true));
  ASSERT_EQ(replay.Replay(text, "natural.txt"), "");
  PlayOut(replay);
  EXPECT_EQ(replay.replayStatus().rfind("held: it matched", 0), 0u) << replay.replayStatus();
  EXPECT_EQ(replay.program().drag().Rules, DragRules::Natural);
}

// The keys give the ordinary commands: onto a mass's centre, 4 pixels an
// arrow (16 with Shift), Space to take hold and, while the program holds a
// mass, to let go; nothing before a key has put the pointer on a mass.
TEST(Session, KeysGiveThePointersCommands) {
  MassTable masses{};
  masses[2].Position = {50.5f, 60.25f, 0};
  KeyboardPointer keys;
  EXPECT_FALSE(keys.Key(PictureKey::Right, false, masses, false).has_value());
  EXPECT_FALSE(keys.Key(PictureKey::Press, false, masses, false).has_value());
  const auto one = [&](PictureKey key, bool big = false, bool dragging = false) {
    const std::optional<Command> command = keys.Key(key, big, masses, dragging);
    EXPECT_TRUE(command.has_value());
    return command.value_or(Command{});
  };
  Command c = one(PictureKey::Mass3);
  EXPECT_EQ(c.op, Op::Move);
  EXPECT_EQ(c.x, 50.5f);
  EXPECT_EQ(c.y, 60.25f);
  EXPECT_EQ(one(PictureKey::Press).op, Op::Press);
  c = one(PictureKey::Right, true);
  EXPECT_EQ(c.x, 66.5f);
  c = one(PictureKey::Up);
  EXPECT_EQ(c.y, 56.25f);
  c = one(PictureKey::Left);
  c = one(PictureKey::Down, true);
  EXPECT_EQ(c.x, 62.5f);
  EXPECT_EQ(c.y, 72.25f);
  EXPECT_EQ(one(PictureKey::Press, false, true).op, Op::Release);
  EXPECT_EQ(one(PictureKey::Press, false, false).op, Op::Press);
}

// Whatever lets go of a mass the keyboard held (a change of rules, a
// restart, a replay's end), the next Space takes hold again: the keyboard's
// hold is the program's.
TEST(Session, TheKeyboardsHoldFollowsTheDrag) {
  const std::function<void(Session&)> lettingGo[] = {
      [](Session& s) { s.TakeFromUser(DragCommand(true)); },
      [](Session& s) { s.TakeFromUser(RestartCommand()); },
      [](Session& s) {
        ASSERT_EQ(s.Replay("tick 3\n", "three.txt"), "");
        PlayOut(s);
      },
  };
  for (const auto& letGo : lettingGo) {
    Session session(Scene::Box);
    session.TakeKey(PictureKey::Mass2, false);
    session.TakeKey(PictureKey::Press, false);
    Ticks(session, 2);
    ASSERT_TRUE(session.program().drag().Dragging);
    letGo(session);
    Ticks(session, 1);
    ASSERT_FALSE(session.program().drag().Dragging);
    session.TakeKey(PictureKey::Mass2, false);  // where it has fallen to
    session.TakeKey(PictureKey::Press, false);
    EXPECT_TRUE(session.program().drag().Dragging);
  }
}

// The classic fling surprises at first: until the user has chosen the
// rules, the first mass let go under them in a run is followed by a notice
// naming the other rules, once; never once a choice was made, here or kept
// from before, nor for a replay's drag.
TEST(Session, TheClassicFlingIsNamedOnceUntilAChoice) {
  const std::string notice =
      "Classic drag: a fling leaves against its throw. Ctrl+D switches to natural drag.";
  const auto fling = [](Session& session) {
    session.TakeFromUser(PressCommand(600, 300));
    Ticks(session, 3);
    session.TakeFromUser(ReleaseCommand());
    Ticks(session, 1);
  };
  Session first(Scene::Box);
  Ticks(first, 1);
  fling(first);
  EXPECT_EQ(first.notice(), notice);
  Ticks(first, 10 * kTicksPerSecond);
  fling(first);
  EXPECT_EQ(first.notice(), "") << "once a run";

  Session kept(Scene::Chain);
  kept.KnowDragChosen();
  fling(kept);
  EXPECT_EQ(kept.notice(), "");

  Session chosen(Scene::Box);
  chosen.TakeFromUser(DragCommand(true));
  chosen.TakeFromUser(DragCommand(false));
  Ticks(chosen, 4 * kTicksPerSecond);
  fling(chosen);
  EXPECT_EQ(chosen.notice(), "");

  Session replay(Scene::Box);
  ASSERT_EQ(replay.Replay("press 600 300\ntick 3\nrelease\ntick\npress 600 300\ntick 2\n", "f.txt"),
            "");
  PlayOut(replay);
  Ticks(replay, 1);
  EXPECT_EQ(replay.notice().find("Classic drag"), std::string::npos) << replay.notice();

  Session page(Scene::Box);
  page.SetDragSwitch("The Natural drag box switches to natural drag.");
  fling(page);
  EXPECT_EQ(page.notice(),
            "Classic drag: a fling leaves against its throw. The Natural drag box switches to "
            "natural drag.");
}

// Texts given at the start are typed and Set before the first tick, and
// again from every new start of the user's (a recording's, a restart):
// recorded as type and set lines, they replay to the bit.
TEST(Session, PresetsAreTypedAndSetFromTheStart) {
  TempRecording file;
  Session session(Scene::Box);
  session.UsePresets({{3, "0.05"}, {5, "0.2"}});
  EXPECT_EQ(session.program().world().WorldParams.Damping, 0.05f);
  EXPECT_EQ(session.program().optionTexts()->OptionText(3), "0.05");
  ASSERT_EQ(session.StartRecording(file.Recorder(Scene::Box), /*afresh=*/true), "");
  EXPECT_EQ(session.program().world().WorldParams.Gravity, 0.2f);
  Ticks(session, 30);
  session.TakeFromUser(TypeCommand(3, "0.3"));
  session.TakeFromUser(RestartCommand());
  EXPECT_EQ(session.program().world().WorldParams.Damping, 0.05f) << "the start's own again";
  Ticks(session, 30);
  session.StopRecording();
  const std::string text = file.Text();
  EXPECT_LT(text.find("\ntype 4 0.05\ntype 6 0.2\nset\n"), text.find("\ntick")) << text;
  EXPECT_NE(text.find("\nrestart\ntype 4 0.05\ntype 6 0.2\nset\n"), std::string::npos) << text;
  Session replay(Scene::Box);
  ASSERT_EQ(replay.Replay(text, "presets.txt"), "");
  PlayOut(replay);
  EXPECT_EQ(replay.replayStatus().rfind("held: it matched", 0), 0u) << replay.replayStatus();

  Session chain(Scene::Chain);
  chain.UsePresets({{3, "0.05"}});  // the chain has no boxes: nothing to type
  Session untouched(Scene::Chain);
  Ticks(chain, 1);
  Ticks(untouched, 1);
  EXPECT_EQ(chain.program().world(), untouched.program().world());
}

// A finger's press near a free mass is a press at its centre, the nearest
// mass's, the lower slot on a tie; beyond the reach it stays where it is.
TEST(Session, AFingerFindsTheNearestMass) {
  TempRecording file;
  Session session(Scene::Box);
  ASSERT_EQ(session.StartRecording(file.Recorder(Scene::Box), false), "");
  const MassTable& masses = session.program().world().Masses;
  // Slots 0 (top left) and 2 (top right) are 100 pixels apart: halfway
  // between them is a tie.
  const float midX = (masses[0].Position.x + masses[2].Position.x) / 2;
  const struct {
    float x, y, reach;
    std::optional<SlotIndex> slot;  // none: where it is
  } cases[] = {
      {masses[2].Position.x + 12, masses[2].Position.y - 9, 24, 2},
      {midX, masses[0].Position.y, 60, 0},
      {masses[3].Position.x + 30, masses[3].Position.y, 24, std::nullopt},
  };
  std::string expected;
  for (const auto& c : cases) {
    session.TakeFingerPress(c.x, c.y, c.reach);
    const float x = c.slot ? masses[*c.slot].Position.x : c.x;
    const float y = c.slot ? masses[*c.slot].Position.y : c.y;
    char text[2][kFloatTextRoom];
    expected += "press " + std::string(text[0], ShortestText(x, text[0])) + ' ' +
                std::string(text[1], ShortestText(y, text[1])) + "\nrelease\n";
    session.TakeFromUser(ReleaseCommand());
  }
  Ticks(session, 1);
  session.StopRecording();
  EXPECT_NE(file.Text().find(expected), std::string::npos) << file.Text() << "\n" << expected;
}

// A paused program takes no ticks, its own or a replay's; what the user
// does meanwhile is taken and recorded as it comes; P plays again.
TEST(Session, APausedProgramTakesNoTicks) {
  TempRecording file;
  Session session(Scene::Box);
  ASSERT_EQ(session.StartRecording(file.Recorder(Scene::Box), false), "");
  Ticks(session, 10);
  session.Pause(true);
  const World before = session.program().world();
  Ticks(session, 50);
  EXPECT_EQ(session.program().world(), before);
  EXPECT_EQ(session.ticks(), 10u);
  EXPECT_EQ(session.notice(), "Paused at 0.16 s (tick 10). P plays.");
  session.TakeFromUser(TypeCommand(5, "0.3"));
  session.TakeFromUser(SetCommand());
  Ticks(session, 5);
  session.TakeKey(PictureKey::Pause, false);
  EXPECT_FALSE(session.Paused());
  Ticks(session, 3);
  EXPECT_EQ(session.ticks(), 13u);
  EXPECT_EQ(session.notice(), "");
  session.StopRecording();
  const std::string text = file.Text();
  EXPECT_NE(text.find("\ntick 10\ntype 6 0.3\nset\ntick 3\n"), std::string::npos) << text;

  Session replay(Scene::Box);
  ASSERT_EQ(replay.Replay(text, "paused.txt"), "");
  replay.Pause(true);
  Ticks(replay, 100);
  EXPECT_TRUE(replay.Replaying());
  EXPECT_EQ(replay.ticks(), 0u);
  replay.Pause(false);
  PlayOut(replay);
  EXPECT_EQ(replay.replayStatus().rfind("held: it matched", 0), 0u) << replay.replayStatus();
}

// What a screen reader hears: the square falling, then at rest in its
// corner; a mass held by the keyboard, then flung; the runaway notice; the
// masses gone from the picture, with the key that brings them back. Worded
// at most once a second.
TEST(Session, TheSceneIsDescribedAsItIsSeen) {
  Session session(Scene::Box);
  int worded = 0;
  std::vector<std::string> heard;
  const auto tick = [&](int n) {
    for (int i = 0; i < n; ++i) {
      if (session.Tick().description) {
        ++worded;
        heard.push_back(session.sceneDescription());
      }
    }
  };
  tick(1);
  EXPECT_EQ(session.sceneDescription(), "The square is falling.");
  tick(2000);
  EXPECT_EQ(session.sceneDescription(), "The square is at rest in its corner.");
  EXPECT_LE(worded, 2000 / kTicksPerSecond + 1) << "at most once a second";
  EXPECT_NE(std::find(heard.begin(), heard.end(), "The square is bouncing."), heard.end());

  session.TakeKey(PictureKey::Mass3, false);
  session.TakeKey(PictureKey::Press, false);
  tick(kTicksPerSecond + 1);
  EXPECT_EQ(session.sceneDescription().rfind("The square is ", 0), 0u);
  EXPECT_NE(session.sceneDescription().find(" Mass 3 is held at "), std::string::npos)
      << session.sceneDescription();
  session.TakeKey(PictureKey::Up, true);
  tick(1);
  session.TakeKey(PictureKey::Press, false);
  tick(kTicksPerSecond + 1);
  EXPECT_NE(session.sceneDescription().find(" Mass 3 was flung."), std::string::npos)
      << session.sceneDescription();

  session.TakeFromUser(TypeCommand(0, "0"));
  session.TakeFromUser(SetCommand());
  tick(kTicksPerSecond + 1);
  EXPECT_NE(session.sceneDescription().find(kBoxWeightlessNotice), std::string::npos)
      << session.sceneDescription();

  // A negative weight, or a gravity of 1e10, throws the square out of
  // sight before the motion runs out of range: the notice names what
  // sent it, as typed, since a restart would type it again.
  struct Out {
    int box;
    const char* typed;
    const char* notice;
  };
  for (const Out& out :
       {Out{0, "-1",
            "The masses have left the picture: Weight -1 is under 0.7. Change the "
            "options and click Set."},
        Out{5, "1e10",
            "The masses have left the picture: Gravity 1e10 is over 0.55. Change the "
            "options and click Set."}}) {
    Session page(Scene::Box);
    page.SetRestartKey("R");
    page.TakeFromUser(TypeCommand(out.box, out.typed));
    page.TakeFromUser(SetCommand());
    bool saidOut = false;
    for (int i = 0; i < 200 && !saidOut; ++i) {
      page.Tick();
      saidOut = page.notice() == out.notice;
    }
    EXPECT_TRUE(saidOut) << page.notice();
  }

  Session chain(Scene::Chain);
  for (int i = 0; i < 2000; ++i) chain.Tick();
  EXPECT_EQ(chain.sceneDescription(), "The chain is hanging still.");
  chain.TakeFromUser(WindowCommand(3000, 0));
  for (int i = 0; i < kTicksPerSecond + 1; ++i) chain.Tick();
  EXPECT_EQ(chain.sceneDescription(), "The chain is swinging.");
}

// One order for the notice: a replay's news, then a step undone, then a
// recording that stopped.
TEST(Session, TheNoticeHasOneOrder) {
  Session session(Scene::Box);
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  // A recorder whose first write fails: the recording stops at once.
  ASSERT_EQ(session.StartRecording(std::make_unique<trace::ScriptRecorder>(full, "wobble"), false),
            "");
  session.TakeFromUser(SetCommand());
  session.Tick();
  EXPECT_EQ(session.notice(), "The recording stopped: No space left on device.");
  EXPECT_EQ(session.recordingError(), "No space left on device");
  session.StopRecording();
  session.Tick();
  EXPECT_EQ(session.notice(), "") << "the recording has ended";

  ASSERT_EQ(session.Replay("type 1 0\nset\ntick 3\n"
                           "expect 0 00000000 00000000 00000000 00000000\ntick 2\n",
                           "s.txt"),
            "");
  PlayOut(session);
  EXPECT_TRUE(session.program().StepUndone());
  EXPECT_EQ(
      session.notice(),
      "The replay parted from the recording at line 4: mass 1 was not where the recording has it.");
  Ticks(session, kFiveSeconds);
  EXPECT_EQ(session.notice(), kBoxWeightlessNotice);
}

}  // namespace
}  // namespace elastica

namespace elastica {
namespace {

// The clock alone: at each speed eight calls owe as many ticks as its
// eighths, paused none; the time shown follows once a second, or at once.
TEST(SessionClock, TicksDueAndTimeShown) {
  for (int speed = 0; speed < int(kSpeedEighths.size()); ++speed) {
    SessionClock clock;
    clock.SetSpeed(speed);
    int due = 0;
    for (int call = 0; call < 8; ++call) {
      for (clock.Call(); clock.TakeTick();) ++due;
    }
    EXPECT_EQ(due, kSpeedEighths[std::size_t(speed)]) << SpeedName(speed);
    clock.Pause(true);
    clock.Call();
    EXPECT_FALSE(clock.TakeTick());
  }
  SessionClock clock;
  clock.SetSpeed(99);
  EXPECT_EQ(clock.speed(), int(kSpeedEighths.size()) - 1);
  int shown = 0;
  for (std::uint64_t tick = 1; tick <= 128; ++tick)
    shown += clock.ShowTime(tick, false, false) ? 1 : 0;
  EXPECT_EQ(shown, 2);
  EXPECT_FALSE(clock.ShowTime(128, false, false)) << "a program at rest shows nothing new";
  EXPECT_TRUE(clock.ShowTime(128, true, false));
  // While the picture moves, four times a second.
  shown = 0;
  for (std::uint64_t tick = 129; tick <= 256; ++tick) {
    shown += clock.ShowTime(tick, false, true) ? 1 : 0;
  }
  EXPECT_EQ(shown, 8);
}

}  // namespace
}  // namespace elastica

namespace elastica {
namespace {

// The time bar as both front ends paint it, from the session alone.
TEST(TimeBarState, LaidOutFromTheSession) {
  Session session(Scene::Box);
  for (int i = 0; i < 1380; ++i) session.Tick();
  TimeBarState bar = TimeBarOf(session);
  EXPECT_EQ(bar.length, 1380u);
  EXPECT_EQ(bar.at, 1380u);
  EXPECT_EQ(bar.button, "Pause");
  EXPECT_TRUE(bar.handleStill) << "playing at the end";
  session.Seek(412);
  session.SetSpeed(kNormalSpeed + 1);
  bar = TimeBarOf(session);
  EXPECT_EQ(bar.at, 412u);
  EXPECT_EQ(bar.text, "6.44 s, tick 412 of 1,380");
  EXPECT_EQ(bar.button, "Play");
  EXPECT_EQ(bar.speed, kNormalSpeed + 1);
  EXPECT_FALSE(bar.handleStill);
}

}  // namespace
}  // namespace elastica

namespace elastica {
namespace {

// Which notice stands above which, from what stands now.
TEST(Notices, OneStandsAboveTheOthers) {
  Notices notices;
  notices.SetRestartKey("R");
  notices.SetDragSwitch("D switches.");
  notices.SayTime(false, 7, "2");
  notices.SayRecordingStopped("the disk is full");
  // paused, masses all out, a step undone, a recording stopped
  const auto standing = [](bool paused, bool allOut, std::string_view undone, bool stopped) {
    return Notices::Standing{
        .paused = paused, .allOut = allOut, .undone = undone, .recordingStopped = stopped};
  };
  const Notices::Standing nothing = standing(false, false, "", false);
  EXPECT_EQ(notices.Current(nothing), "Speed 2.");
  EXPECT_EQ(notices.Current(standing(false, false, "", true)),
            "The recording stopped: the disk is full.");
  notices.AdviseClassicFling();
  EXPECT_EQ(notices.Current(standing(false, false, "", true)),
            "The recording stopped: the disk is full.")
      << "lost work stays said above advice";
  EXPECT_EQ(notices.Current(nothing),
            "Classic drag: a fling leaves against its throw. D switches.");
  EXPECT_EQ(notices.Current(standing(false, false, "Undone.", false)), "Undone.");
  EXPECT_EQ(notices.Current(standing(false, true, "Undone.", false)),
            "The masses have left the picture: R starts the scene again.");
  notices.SayTime(true, 7, "");
  EXPECT_EQ(notices.Current(standing(true, true, "", false)),
            "Paused at 0.11 s (tick 7). P plays.");
  notices.Tell(std::string(kPlayingNotice), 2);
  EXPECT_EQ(notices.Current(standing(true, false, "", false)),
            "Paused at 0.11 s (tick 7). P plays.");
  EXPECT_EQ(notices.Current(nothing), kPlayingNotice);
  notices.SaySeeking("Going there.");
  EXPECT_EQ(notices.Current(nothing), "Going there.");
  notices.SaySeeking({});
  notices.Tick();
  notices.Tick();
  EXPECT_EQ(notices.Current(nothing),
            "Classic drag: a fling leaves against its throw. D switches.");
  notices.Announce(false);
  notices.Tell("News.", 10);
  EXPECT_NE(notices.Current(nothing), "News.");
}

}  // namespace
}  // namespace elastica

namespace elastica {
namespace {

// A program started paused shows the scene as it stands at tick 0, the
// picture a tick there would draw, not an empty one.
TEST(Session, APausedStartShowsTheFirstTicksPicture) {
  for (const Scene scene : {Scene::Box, Scene::Chain}) {
    Session session(scene);
    session.Pause(true);
    const Session::Changes changes = session.Tick();
    EXPECT_TRUE(changes.shapes);
    ShapeList expected;
    trace::MakeProgram(scene)->Draw(expected);
    EXPECT_FALSE(session.shapes().empty());
    EXPECT_EQ(session.shapes(), expected.shapes());
  }
}

}  // namespace
}  // namespace elastica
