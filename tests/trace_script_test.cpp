// The trace script reader, in-process: what each line becomes, and what it
// refuses.
#include "script/trace_script.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace elastica::trace {
namespace {

// Feeds script text straight to ParseScript and checks the ScriptResult that comes back. A good
// script gives an empty error and a list of small command lines, with typed texts and expected bit
// patterns held in separate stores beside it. A bad one gives a message, the number of the
// offending line and no commands. A recording whose end was cut off still succeeds, with a
// warning. Floats are compared through their bits where the sign of zero or the last bit matters,
// since +0 and -0 compare equal as floats.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST(TraceScript, ReadsEveryCommandCompactly) {
  const ScriptResult s = ParseScript(
      "\xEF\xBB\xBF"  // a byte order mark is skipped
      "# a comment\n"
      "tick\n"
      "\ttick 2 \r\n"
      "press 10.25 -3\n"
      "move +1e1 1e-46\n"
      "release\n"
      "type 2  0.5 kg \n"
      "type 6\n"
      "set\n"
      "restart\n"
      "tick 4294967295\n"
      "tick\n",
      Scene::Box);
  ASSERT_EQ(s.error, "");
  // Eleven commands make ten lines: the opening "tick" and "tick 2" join into one line of 3 ticks,
  // while the byte order mark and the comment leave nothing behind.
  ASSERT_EQ(s.script.lines.size(), 10u);
  EXPECT_EQ(s.script.lines[0].op, Op::Tick);
  EXPECT_EQ(s.script.lines[0].ticks, 3u) << "a run of ticks is one line";
  EXPECT_EQ(s.script.lines[1].op, Op::Press);
  EXPECT_EQ(s.script.lines[1].x, 10.25f);
  EXPECT_EQ(s.script.lines[1].y, -3.0f);
  EXPECT_EQ(s.script.lines[2].x, 10.0f);
  EXPECT_EQ(Bits(s.script.lines[2].y), 0u) << "too small for a float: the nearest, +0";
  EXPECT_EQ(s.script.lines[3].op, Op::Release);
  EXPECT_EQ(s.script.lines[4].op, Op::Type);
  // The script counts boxes from 1 and the parsed line from 0, so "type 2" gives 1 and "type 6"
  // gives 5.
  EXPECT_EQ(s.script.lines[4].box, 1);
  // All typed texts share one string, each ended by a newline. The bare "type 6" therefore still
  // adds an empty text, the second newline.
  EXPECT_EQ(s.script.texts, " 0.5 kg \n\n") << "after BOX and one blank, blanks kept";
  EXPECT_EQ(s.script.lines[5].box, 5);
  EXPECT_EQ(s.script.lines[6].op, Op::Set);
  EXPECT_EQ(s.script.lines[7].op, Op::Restart);
  EXPECT_EQ(s.script.lines[8].ticks, 4294967295u) << "a run that would overflow starts anew";
  // Joining this tick to the run before it would make 4294967295 + 1, which wraps to 0 in 32 bits.
  EXPECT_EQ(s.script.lines[9].ticks, 1u);
  // Bounds the memory a long script takes: a field added to the line is paid for by every command.
  EXPECT_LE(sizeof(ScriptLine), 16u);
}

TEST(TraceScript, NumbersRoundOnceToTheNearestFloat) {
  struct Case {
    const char* word;
    std::uint32_t bits;
  };
  // The least float is about 1.4e-45, so 7.1e-46 rounds up to it and 7e-46 down to zero. 16777217
  // is 2^24 + 1, halfway between the floats 16777216 and 16777218, and goes to the first, whose
  // last bit is even.
  const std::vector<Case> cases = {
      {"0.1", 0x3DCCCCCD},      {"-0", 0x80000000},
      {"-1e-46", 0x80000000},   {"7.1e-46", 0x00000001},  // just above half the least float
      {"7e-46", 0x00000000},    {"3.4028235e38", 0x7F7FFFFF},
      {"16777217", 0x4B800000},  // ties to even
  };
  for (const Case& c : cases) {
    const ScriptResult s = ParseScript(std::string("move ") + c.word + " 0\n", Scene::Chain);
    ASSERT_EQ(s.error, "") << c.word;
    // A float comparison would let "-0" pass as +0; the bits keep the two apart.
    EXPECT_EQ(Bits(s.script.lines[0].x), c.bits) << c.word;
  }
}

TEST(TraceScript, RefusesBadLines) {
  struct Case {
    // The scene decides which commands are allowed: "window 1 2" is refused for Box, and "set" for
    // Chain.
    Scene scene;
    // A std::string, not a C string, because one script holds a zero byte, which is why its length
    // of 10 is given, and others are built a megabyte long.
    std::string script;
    std::size_t line;
    std::string error;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {Scene::Box, "tick\njump 1 2\n", 2, "unknown command 'jump'"},
      {Scene::Box, "tick 0\n", 1, "tick count must be a whole number from 1 to 4294967295, not '0'"},
      {Scene::Box, "tick -1\n", 1, "tick count must be a whole number from 1 to 4294967295, not '-1'"},
      {Scene::Box, "tick 4294967296\n", 1, "tick count must be a whole number from 1 to 4294967295, not '4294967296'"},
      {Scene::Box, "tick " + std::string(1 << 20, '9') + "\n", 1, "tick count must be a whole number from 1 to 4294967295, not '9999999999999999999999999999999999999999...'"},
      {Scene::Box, "tick 1 2\n", 1, "wrong number of words; expected: tick [N]"},
      {Scene::Box, "press 1\n", 1, "wrong number of words; expected: press X Y"},
      {Scene::Box, "press 1 2 3\n", 1, "wrong number of words; expected: press X Y"},
      {Scene::Chain, "move 1 2 3\n", 1, "wrong number of words; expected: move X Y"},
      {Scene::Box, "move 1\n", 1, "wrong number of words; expected: move X Y"},
      {Scene::Chain, "release now\n", 1, "wrong number of words; expected: release"},
      {Scene::Chain, "window 1\n", 1, "wrong number of words; expected: window LEFT TOP"},
      {Scene::Chain, "window 1 2 3\n", 1, "wrong number of words; expected: window LEFT TOP"},
      {Scene::Box, "type\n", 1, "wrong number of words; expected: type BOX TEXT"},
      {Scene::Box, "set now\n", 1, "wrong number of words; expected: set"},
      {Scene::Chain, "restart now\n", 1, "wrong number of words; expected: restart"},
      {Scene::Box, "move 1 2x\n", 1, "malformed number '2x'"},
      {Scene::Box, "press nan 2\n", 1, "malformed number 'nan'"},
      {Scene::Box, "press inf 2\n", 1, "malformed number 'inf'"},
      {Scene::Box, "press 0x10 2\n", 1, "malformed number '0x10'"},
      {Scene::Box, "press +-50 2\n", 1, "malformed number '+-50'"},
      {Scene::Box, "press ++50 2\n", 1, "malformed number '++50'"},
      {Scene::Box, "press + 2\n", 1, "malformed number '+'"},
      {Scene::Box, "press 1e 2\n", 1, "malformed number '1e'"},
      {Scene::Chain, "window 1e39 0\n", 1, "number out of range '1e39'"},
      {Scene::Chain, "move 0 -3.5e38\n", 1, "number out of range '-3.5e38'"},
      {Scene::Chain, "window 2147483647 0\n", 1, "window position out of range '2147483647'; a screen lies within -2147483648 to 2147483520 twips, the floats below 2^31"},
      {Scene::Chain, "window 2147483648 0\n", 1, "window position out of range '2147483648'; a screen lies within -2147483648 to 2147483520 twips, the floats below 2^31"},
      {Scene::Chain, "window 0 -2147483904\n", 1, "window position out of range '-2147483904'; a screen lies within -2147483648 to 2147483520 twips, the floats below 2^31"},
      {Scene::Box, "window 1 2\n", 1, "window is a command of chain only"},
      {Scene::Chain, "set\n", 1, "set is a command of wobble only"},
      {Scene::Chain, "type 1 x\n", 1, "type is a command of wobble only"},
      {Scene::Box, "type 7 x\n", 1, "box must be 1 to 6, not '7'"},
      {Scene::Box, "type 10 x\n", 1, "box must be 1 to 6, not '10'"},
      {Scene::Box, "\xEF\xBB\xBF\xEF\xBB\xBFtick\n", 1, "unknown command '???tick'"},
      {Scene::Chain, "start 15 30\ntick\nstart 0 0\n", 3, "start must come before the first tick"},
      {Scene::Box, "start 0 0\n", 1, "start is a command of chain only"},
      {Scene::Chain, "start 2147483648 0\n", 1, "window position out of range '2147483648'; a screen lies within -2147483648 to 2147483520 twips, the floats below 2^31"},
      {Scene::Box, "expect 4 3F800000 3F800000 00000000 00000000\n", 1, "slot must be a free mass, 0 to 3, not '4'"},
      {Scene::Box, "expect -1 3F800000 3F800000 00000000 00000000\n", 1, "slot must be a free mass, 0 to 3, not '-1'"},
      {Scene::Chain, "expect 0 3F80000 3F800000 00000000 00000000\n", 1, "bit pattern must be 8 hexadecimal digits, not '3F80000'"},
      {Scene::Chain, "expect 0 3F800000 3F800000 00000000 0000000G\n", 1, "bit pattern must be 8 hexadecimal digits, not '0000000G'"},
      {Scene::Chain, "expect 0 3F800000 +3F80000 00000000 00000000\n", 1, "bit pattern must be 8 hexadecimal digits, not '+3F80000'"},
      {Scene::Chain, "expect 0 3F800000 3F800000 00000000\n", 1, "wrong number of words; expected: expect SLOT PX PY VX VY"},
      {Scene::Box, std::string("\x7f" "ELF\x02\x01\x00\xff\xfe\n", 10), 1, "unknown command '?ELF?\?\?\?\?'"},
      {Scene::Chain, std::string(1 << 20, 'x') + "\n", 1, "unknown command 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Cut to 40 characters so that a failure does not print a megabyte of script.
    SCOPED_TRACE("script '" + c.script.substr(0, 40) + "'");
    const ScriptResult s = ParseScript(c.script, c.scene);
    EXPECT_EQ(s.error, c.error);
    EXPECT_EQ(s.errorLine, c.line);
    // Matters most where good lines come first, as in "tick" before "jump": the tick already read
    // must be dropped too.
    EXPECT_TRUE(s.script.lines.empty()) << "nothing of a bad script is kept";
  }
}

TEST(TraceScript, ReadsWhereTheChainStartedAndWhatIsExpected) {
  const ScriptResult s = ParseScript(
      "# a recording\nmove 1 1\nstart 1500 -30\ntick 2\nexpect 3 43960000 43b40ccd 00000000 "
      "3DCCCCCD\n",
      Scene::Chain);
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.script.lines.size(), 4u);
  // The start is accepted after a move, because only a tick closes the time for it.
  EXPECT_EQ(s.script.lines[1].op, Op::Start);
  EXPECT_EQ(s.script.lines[1].x, 1500.0f);
  EXPECT_EQ(s.script.lines[1].y, -30.0f);
  // The line only marks that something is expected; the slot and bits lie in expectations, along
  // with the source line for reporting.
  ASSERT_TRUE(s.script.lines[3].expect);
  ASSERT_EQ(s.script.expectations.size(), 1u);
  const Expectation& e = s.script.expectations[0];
  EXPECT_EQ(e.line, 5u);
  EXPECT_EQ(e.slot, 3);
  // The order is PX PY VX VY, and the lower-case digits of "43b40ccd" read the same as capitals.
  EXPECT_EQ(e.bits, (std::array<std::uint32_t, 4>{0x43960000, 0x43B40CCD, 0, 0x3DCCCCCD}));
}

TEST(TraceScript, AcceptsTheLimitsOfEachRange) {
  // 2147483520 is the largest float below 2^31, while 2147483647 would round up to 2^31 and be
  // refused. The press shows that a pointer position is bound by the range of a float, not by that
  // of a window.
  const ScriptResult s = ParseScript(
      "window 2147483520 -2147483648\ntick 4294967295\npress -3.4028235e38 0\n", Scene::Chain);
  EXPECT_EQ(s.error, "");
  EXPECT_EQ(s.script.lines.size(), 3u);
}

// A recording is written in whole lines; one whose last line has no end was
// cut off as it was written (a kill, a full disk), and that line may read
// as a good command that is not the one recorded ("move 132 4" of "move 132
// 45"). A script written by hand keeps its last line, end or not.
TEST(TraceScript, ACutRecordingIsReadUpToItsLastWholeLine) {
  struct Case {
    std::string text;
    // Commands kept, so the header comment is not counted here, though it is counted in
    // warningLine.
    std::size_t lines;
    std::string warning;
    // 0 when there is no warning.
    std::size_t warningLine;
  };
  // This first line is what marks the text as a recording. The last case has the same cut end
  // without it, and keeps both of its commands.
  const std::string header = "# wobble (Elastica) 1.0.0 recording; replay it\n";
  const std::vector<Case> cases = {
      {header + "tick 5\nmove 132 4", 1,
       "the recording's last line was cut off ('move 132 4'); it is left out", 3},
      {header + "tick 5\nmove 132 45\n", 2, "", 0},
      {header + "tick 5\nexp", 1, "the recording's last line was cut off ('exp'); it is left out",
       3},
      {"# wobble (Elastica) 1.0", 0,
       "the recording's last line was cut off ('# wobble (Elastica) 1.0'); it is left out", 1},
      {"tick 5\nmove 132 4", 2, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ScriptResult s = ParseScript(c.text, Scene::Box);
    // A cut end is a warning and not an error, so the whole lines before it can still be run.
    ASSERT_TRUE(s.ok()) << s.Describe("script");
    EXPECT_EQ(s.script.lines.size(), c.lines);
    EXPECT_EQ(s.warning, c.warning);
    EXPECT_EQ(s.warningLine, c.warningLine);
  }
}

// A recording names the program that made it; the other program refuses it
// at once, not at its first expect line.
TEST(TraceScript, RefusesTheOtherProgramsRecording) {
  const ScriptResult s =
      ParseScript("# wobble (Elastica) 1.0.0 recording; replay it\ntick 3\n", Scene::Chain);
  EXPECT_EQ(s.error, "a recording of wobble, not of chain");
  EXPECT_EQ(s.errorLine, 1u);
  EXPECT_EQ(s.Describe("r.txt"), "r.txt:1: a recording of wobble, not of chain");
  // The chain's own recording is accepted, which shows that the refusal depends on the program
  // named and not on the header being there.
  EXPECT_TRUE(ParseScript("# chain (Elastica) 1.0.0 recording\ntick 3\n", Scene::Chain).ok());
}

}  // namespace
}  // namespace elastica::trace
