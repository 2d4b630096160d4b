// Runs the real elastica-trace binary on small scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chain/chain_program.h"
#include "core/energy.h"
#include "core/physics.h"
#include "programs/float_text.h"
#include "script/trace_run.h"
#include "script/trace_script.h"
#include "tests/commands.h"
#include "tests/recording_surface.h"
#include "wobble/box_program.h"

namespace {

using elastica::testing::Give;
using elastica::testing::Tick;
using elastica::testing::TickAt;
using namespace elastica;

namespace fs = std::filesystem;

struct Result {
  int status;
  std::string out;
  std::string err;
};

class TraceTool : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("elastica-trace-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }

  // args, and setup (shell commands run first), are passed to a shell as they are.
  // out, when given, is where the output goes instead, unread.
  Result Run(const std::string& args, const std::string& input = "", const std::string& setup = "",
             const std::string& outTo = "") {
    const std::string in = Write("stdin", input);
    const std::string out = outTo.empty() ? (dir_ / "out").string() : outTo;
    const std::string err = (dir_ / "err").string();
    const std::string command = setup + std::string(ELASTICA_TRACE) + " " + args + " <'" + in +
                                "' >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, outTo.empty() ? Read(out) : "", Read(err)};
  }

  static std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  fs::path dir_;
};

TEST_F(TraceTool, BoxGoldenRun) {
  const std::string script = Write("box.txt",
                                   "# three ticks of the falling square\n"
                                   "\n"
                                   "tick 2\n"
                                   "  tick\n");
  const Result r = Run("--hex wobble " + script);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "1 0 3F800000 3F8CCCCD 00000000 3DCCCCCD\n"
            "1 1 3F800000 42CA3333 00000000 3DCCCCCD\n"
            "1 2 42CA0000 3F8CCCCD 00000000 3DCCCCCD\n"
            "1 3 42CA0000 42CA3333 00000000 3DCCCCCD\n"
            "2 0 3F800000 3FA66667 00000000 3E4CCCCD\n"
            "2 1 3F800000 42CA9999 00000000 3E4CCCCD\n"
            "2 2 42CA0000 3FA66667 00000000 3E4CCCCD\n"
            "2 3 42CA0000 42CA9999 00000000 3E4CCCCD\n"
            "3 0 3F800000 3FCCCCC0 00000000 3E999966\n"
            "3 1 3F800000 42CB3333 00000000 3E9999CD\n"
            "3 2 42CA0000 3FCCCCC0 00000000 3E999966\n"
            "3 3 42CA0000 42CB3333 00000000 3E9999CD\n");
}

// --energy: a line a tick, each energy the shortest text of its binary64
// (or with --hex its bits), as the formulas give them for the world at that
// tick; --csv: the same under a header, as a CSV reader takes it.
TEST_F(TraceTool, EnergiesAsTheFormulasGiveThem) {
  struct Case {
    Scene scene;
    const char* name;
    const char* script;
  };
  for (const Case& c :
       {Case{Scene::Box, "wobble", "tick 40\npress 330 380\nmove 300 300\ntick 30\n"},
        Case{Scene::Chain, "chain", "tick 20\nwindow 900 -300\ntick 50\n"}}) {
    // The worlds at each tick, from the program itself.
    const trace::ScriptResult read = trace::ParseScript(c.script, c.scene);
    ASSERT_TRUE(read.ok());
    struct Worlds final : trace::TraceSink {
      std::vector<World> at;
      bool AfterTick(std::uint64_t, const World& world, bool) override {
        at.push_back(world);
        return true;
      }
    } worlds;
    trace::RunScript(c.scene, read.script, worlds);
    const StepForm form = trace::MakeProgram(c.scene)->stepForm();

    const Result shortest = Run(std::string("--energy ") + c.name, c.script);
    const Result hex = Run(std::string("--energy --hex ") + c.name, c.script);
    ASSERT_EQ(shortest.status, 0) << shortest.err;
    std::istringstream lines(shortest.out), hexLines(hex.out);
    for (std::size_t i = 0; i < worlds.at.size(); ++i) {
      const Energies e = WorldEnergies(worlds.at[i], form);
      std::uint64_t tick = 0;
      double got[4];
      lines >> tick >> got[0] >> got[1] >> got[2] >> got[3];
      ASSERT_EQ(tick, i + 1);
      std::string words[5];
      hexLines >> words[0] >> words[1] >> words[2] >> words[3] >> words[4];
      const double expected[4] = {e.kinetic, e.gravity, e.springs, e.total};
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(BitsOf(got[k]), BitsOf(expected[k])) << c.name << " tick " << tick << " " << k;
        char bits[20];
        std::snprintf(bits, sizeof bits, "%016llX",
                      static_cast<unsigned long long>(BitsOf(expected[k])));
        EXPECT_EQ(words[k + 1], bits);
      }
    }
    // What Python's csv module reads of --csv, both kinds.
    const std::string energyCsv =
        Write("energy.csv", Run(std::string("--energy --csv ") + c.name, c.script).out);
    const std::string massCsv =
        Write("mass.csv", Run(std::string("--csv ") + c.name, c.script).out);
    const std::string reader =
        Write("read.py",
              "import csv, sys\n"
              "energy = list(csv.DictReader(open(sys.argv[1])))\n"
              "mass = list(csv.DictReader(open(sys.argv[2])))\n"
              "print(len(energy), len(mass), list(energy[0]), list(mass[0]))\n");
    const std::string said = (dir_ / "read.out").string();
    ASSERT_EQ(std::system(("python3 '" + reader + "' '" + energyCsv + "' '" + massCsv + "' >'" +
                           said + "' 2>&1")
                              .c_str()),
              0)
        << Read(said);
    const std::string py = Read(said);
    std::ostringstream expectedOut;
    expectedOut << worlds.at.size() << ' ' << 4 * worlds.at.size()
                << " ['tick', 'kinetic', 'gravity', 'springs', 'total'] "
                   "['tick', 'slot', 'x', 'y', 'vx', 'vy']\n";
    EXPECT_EQ(py, expectedOut.str());
  }
}

TEST_F(TraceTool, ChainGoldenRunFromStandardInput) {
  const Result r = Run("chain", "tick 2\nwindow 300 -150\ntick\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // The window moved 20 px right and 10 px up: a push of (-0.6, 0.3) in tick 3,
  // which masses 0 and 1, whose springs still push nothing, show unchanged.
  EXPECT_EQ(r.out,
            "1 0 300 360.1 0 0.1\n"
            "1 1 300 320.1 0 0.1\n"
            "1 2 300 280.1 0 0.1\n"
            "1 3 300 240.1 0 0.1\n"
            "2 0 300 360.30002 0 0.2\n"
            "2 1 300 320.30002 0 0.2\n"
            "2 2 300 280.30002 0 0.2\n"
            "2 3 300 240.26001 0 0.15999877\n"
            "3 0 299.4 360.90002 -0.6 0.6\n"
            "3 1 299.4 320.90002 -0.6 0.6\n"
            "3 2 299.4 280.884 -0.6 0.5839981\n"
            "3 3 299.4 240.75201 -0.6 0.49199903\n");
}

std::string Lines(int tick, const elastica::World& world) {
  std::string out;
  for (elastica::SlotIndex i = 0; i < 4; ++i) {
    const elastica::PointMass& m = world.Masses[i];
    out += std::to_string(tick) + " " + std::to_string(i);
    for (float f : {m.Position.x, m.Position.y, m.Velocity.x, m.Velocity.y}) {
      char text[32];
      out += ' ';
      out.append(text, std::to_chars(text, text + sizeof text, f).ptr);
    }
    out += '\n';
  }
  return out;
}

// The tool must print what the program object itself computes for the same
// inputs.
TEST_F(TraceTool, EveryKindOfInputDrivesTheBox) {
  const Result r = Run("wobble -",
                       "move 101 101\n"
                       "press 101 101\n"
                       "move 106.5 101\n"
                       "tick\n"
                       "release\n"
                       "type 6 \n"
                       "type 1 2.5kg\n"
                       "set\n"
                       "tick 2\n");
  EXPECT_EQ(r.status, 0) << r.err;

  elastica::BoxProgram program;
  elastica::testing::RecordingSurface surface;
  Give(program, MoveCommand(101, 101));
  Give(program, PressCommand(101, 101));
  Give(program, MoveCommand(106.5f, 101));
  Tick(program, surface);
  std::string expected = Lines(1, program.world());
  Give(program, ReleaseCommand());
  Give(program, TypeCommand(5, ""));
  Give(program, TypeCommand(0, "2.5kg"));
  Give(program, SetCommand());
  Tick(program, surface);
  expected += Lines(2, program.world());
  Tick(program, surface);
  expected += Lines(3, program.world());
  EXPECT_EQ(r.out, expected);
  // Mass 3 was held at the pointer (106.5 rounds to 106) with the reversed
  // movement, whose -5.5 rounds on its own, to -6.
  EXPECT_NE(r.out.find("1 3 106 101 -6 0\n"), std::string::npos) << r.out;
  EXPECT_EQ(program.world().WorldParams.Gravity, 0.0f);
  EXPECT_EQ(program.world().WorldParams.Weight, 2.5f);
}

TEST_F(TraceTool, EveryKindOfInputDrivesTheChain) {
  const Result r = Run(
      "chain", "move 300 240\npress 300 240\nmove 310 250\ntick\nrelease\nwindow 15 -30\ntick\n");
  EXPECT_EQ(r.status, 0) << r.err;

  elastica::ChainProgram program;
  elastica::testing::RecordingSurface surface;
  Give(program, MoveCommand(300, 240));
  Give(program, PressCommand(300, 240));
  Give(program, MoveCommand(310, 250));
  TickAt(program, surface, 0, 0);
  std::string expected = Lines(1, program.world());
  Give(program, ReleaseCommand());
  TickAt(program, surface, 15, -30);
  expected += Lines(2, program.world());
  EXPECT_EQ(r.out, expected);
  EXPECT_NE(r.out.find("1 3 310 250 -10 -10\n"), std::string::npos) << r.out;
}

TEST_F(TraceTool, SaysOncePerRunOfUndoneSteps) {
  const Result r =
      Run("wobble", "type 1 0\nset\ntick 3\ntype 1 1\nset\ntick\ntype 1 0\nset\ntick\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "elastica-trace: tick 1: the motion ran out of range; the step was undone\n"
            "elastica-trace: tick 5: the motion ran out of range; the step was undone\n");
  EXPECT_NE(r.out.find("3 0 1 1 0 0\n"), std::string::npos) << "the square stays put";
  EXPECT_NE(r.out.find("4 0 1 1.1 0 0.1\n"), std::string::npos) << "and falls again after Set";
}

TEST_F(TraceTool, HelpVersionAndAnEmptyScript) {
  const Result help = Run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(
      help.out.rfind("usage: elastica-trace [--hex] [--energy | --columns LIST | --events] [--csv] "
                     "SCENE\n",
                     0),
      0u);
  EXPECT_NE(help.out.find("\n  sK.extension  px                length - RestLength\n"),
            std::string::npos);
  const Result version = Run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("elastica-trace (Elastica) ", 0), 0u);
  const Result empty = Run("chain", "");
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(empty.err, "");
}

TEST_F(TraceTool, BadInputRunsNothing) {
  struct Case {
    std::string args;
    std::string script;
    std::string err;  // the start of the message
  };
  const std::string missing = (dir_ / "missing.txt").string();
  // A usage error is a line and a hint, as GNU tools give, and no more.
  const std::string hint = "Try 'elastica-trace --help' for more information.\n";
  // clang-format off
  const std::vector<Case> cases = {
      {"", "", "elastica-trace: missing SCENE (wobble or chain)\n" + hint},
      {"box", "", "elastica-trace: SCENE must be wobble or chain, not 'box'\n" + hint},
      {"--fast wobble", "", "elastica-trace: unrecognized option '--fast'\n" + hint},
      {"-x wobble", "", "elastica-trace: invalid option -- 'x'\n" + hint},
      {"--hex=on wobble", "", "elastica-trace: option '--hex' doesn't allow an argument\n" + hint},
      {"--he wobble", "", "elastica-trace: option '--he' is ambiguous; possibilities: '--hex' '--help'\n" + hint},
      {"wobble a b", "", "elastica-trace: unexpected argument 'b'\n" + hint},
      {"-- wobble a b", "", "elastica-trace: unexpected argument 'b'\n" + hint},
      {"wobble " + missing, "", "elastica-trace: " + missing + ": cannot read: No such file"},
      {"wobble " + dir_.string(), "", "elastica-trace: " + dir_.string() + ": cannot read: Is a directory"},
      // The reader's own messages are tested in-process; here, that they reach
      // the user with the file and line.
      {"wobble", "tick\njump 1 2\n", "elastica-trace: <stdin>:3: unknown command 'jump'\n"},
      {"chain", "window 1e39 0\n", "elastica-trace: <stdin>:2: number out of range '1e39'\n"},
      {"--columns t,s5.length chain", "", "elastica-trace: no quantity 's5.length' in chain; the "
       "quantities are tick, t, m1.x, m1.y,"},
      {"--columns t, wobble", "", "elastica-trace: no quantity '' in wobble;"},
      {"--columns t --energy wobble", "", "elastica-trace: --columns and --energy do not go together\n" + hint},
      {"--events --energy wobble", "", "elastica-trace: --events goes with neither --energy nor --columns\n" + hint},
      {"--period m9.y wobble", "", "elastica-trace: no quantity 'm9.y' in wobble;"},
      {"--from 5 wobble", "", "elastica-trace: --from and --to go with --period\n" + hint},
      {"--period m1.y --to 1e3 wobble", "", "elastica-trace: --to takes a tick, a whole number, not '1e3'\n" + hint},
      {"--period m1.y --from 9 --to 3 wobble", "", "elastica-trace: --to comes before --from\n" + hint},
      {"--period m1.y --csv wobble", "", "elastica-trace: --period goes with no other output's option\n" + hint},
      // An empty name is no quantity's, and ticks past the end no range.
      {"--period '' wobble", "", "elastica-trace: no quantity '' in wobble;"},
      {"--columns '' wobble", "", "elastica-trace: no quantity '' in wobble;"},
      {"--period m1.y --from 2 wobble", "", "elastica-trace: --from 2: <stdin> ends at tick 1\n"},
      {"--period m1.y --from ' ' wobble", "", "elastica-trace: --from takes a tick, a whole number, not ' '\n" + hint},
      // A control character is shown, not sent to the terminal.
      {"--period \"$(printf '\\033[2J')\" wobble", "", "elastica-trace: no quantity '\\x1B[2J' in wobble;"},
      {"\"$(printf -- '--\\033[2J')\" wobble", "", "elastica-trace: unrecognized option '--\\x1B[2J'\n" + hint},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE("args '" + c.args + "', script '" + c.script + "'");
    const Result r = Run(c.args, "tick\n" + c.script);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "") << "nothing runs";
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
    if (c.err.ends_with(hint)) {
      EXPECT_EQ(r.err, c.err);
    }
  }
}

// The quantities a list names, a line a tick from tick 0, which holds what
// came before the first tick; in bit patterns with --hex.
TEST_F(TraceTool, ColumnsFromTheStart) {
  const std::string script = "type 6 0.5\nset\ntick 2\n";
  const Result csv = Run("--columns tick,t,m1.y,m1.vy,m2.gravity --csv wobble", script);
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.err, "");
  // Gravity 0.5 from the start: each tick adds 0.5 to vy, then vy to y;
  // mass 2 starts at y 101.
  EXPECT_EQ(csv.out,
            "tick,t,m1.y,m1.vy,m2.gravity\n"
            "0,0,1,0,199.5\n"
            "1,0.015625,1.5,0.5,199.25\n"
            "2,0.03125,2.5,1,198.75\n");
  const Result hex = Run("--columns t --hex chain", "tick\n");
  EXPECT_EQ(hex.out, "0000000000000000\n3F90000000000000\n");
  // Every quantity: tick and t, seven a mass, three a spring, four totals.
  const Result all = Run("--columns all --csv chain", "");
  EXPECT_EQ(all.out.rfind("tick,t,m1.x,m1.y,m1.vx,m1.vy,m1.speed,m1.kinetic,m1.gravity,m2.x,", 0),
            0u);
  EXPECT_EQ(std::count(all.out.begin(), all.out.begin() + std::ptrdiff_t(all.out.find('\n')), ','),
            2 + 4 * 7 + 4 * 3 + 4 - 1);
}

// The moments as the windows say them, and as a file holds them.
TEST_F(TraceTool, EventsAsTheWindowsSayThem) {
  const Result words = Run("--events wobble", "tick 150\n");
  EXPECT_EQ(words.status, 0);
  EXPECT_EQ(words.out,
            "Mass 2 meets the floor at tick 89, 1.39 s.\n"
            "Mass 4 meets the slanted wall at tick 89, 1.39 s.\n"
            "Mass 1 meets the left wall at tick 90, 1.41 s.\n"
            "Mass 2 meets the left wall at tick 90, 1.41 s.\n"
            "Mass 4 meets the floor at tick 149, 2.33 s.\n");
  // The chain's lowest mass taken hold of where it hangs, flung at the
  // right wall, let go, and the chain started again.
  const Result csv = Run("--events --csv chain",
                         "tick\npress 350 360\nmove 690 360\ntick 3\nrelease\ntick 30\nrestart\n");
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n', csv.out.find("let-go"))),
            "tick,t,kind,mass,wall\n"
            "1,0.015625,grab,1,\n"
            "4,0.0625,let-go,1,");
  EXPECT_TRUE(csv.out.ends_with(",restart,,\n")) << csv.out;
}

// The period of a quantity over the ticks asked for: the crossings of its
// mean going up, each between its two ticks, and what follows from them.
TEST_F(TraceTool, PeriodOfAQuantity) {
  // A mass taken far to the right and let go swings the chain.
  const std::string swing = "tick\npress 350 360\nmove 500 360\ntick 2\nrelease\ntick 1000\n";
  const Result whole = Run("--period m1.x chain", swing);
  EXPECT_EQ(whole.status, 0);
  EXPECT_EQ(whole.err, "");
  EXPECT_EQ(whole.out.rfind("m1.x from tick 0 to 1003: mean ", 0), 0u) << whole.out;
  EXPECT_NE(whole.out.find("\ncrossings going up (ticks): "), std::string::npos);
  EXPECT_NE(whole.out.find("\nperiod "), std::string::npos);
  const Result part = Run("--period m1.x --from 100 --to 400 chain", swing);
  EXPECT_EQ(part.out.rfind("m1.x from tick 100 to 400: mean ", 0), 0u) << part.out;
  // Blanks around a tick are taken, as the programs take them; the last
  // tick alone is a range of one.
  EXPECT_EQ(Run("--period m1.x --from ' 100' --to '400 ' chain", swing).out, part.out);
  const Result last = Run("--period m1.x --from 1003 chain", swing);
  EXPECT_EQ(last.status, 0) << last.err;
  EXPECT_EQ(last.out.rfind("m1.x from tick 1003 to 1003: mean ", 0), 0u) << last.out;
  // The square's fall crosses its mean once: no period. Falling freely
  // from y 1, y is 1 + 0.05 t (t + 1), whose mean over ticks 0 to 80 is
  // 1 + 0.05 (173880 + 3240) / 81 = 110.3, which it reaches between ticks
  // 46 and 47.
  const Result fall = Run("--period m1.y wobble", "tick 80\n");
  EXPECT_EQ(fall.out,
            "m1.y from tick 0 to 80: mean 110.3 px\n"
            "crossings going up (ticks): 46.262\n"
            "periods (s): none\n"
            "peaks above the mean (px): none\n"
            "ratios of each peak to the next: none\n"
            "no damping ratio: the peaks do not fall one after another\n");
}

TEST_F(TraceTool, OutputThatCannotBeWrittenIsAnError) {
  const Result full = Run("wobble -", "tick 3\n", "", "/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "elastica-trace: cannot write the output: No space left on device\n");

  // With SIGPIPE ignored, a reader that stops early ends the run at once
  // instead of costing every tick.
  const std::string script = Write("long.txt", "tick 4000000000\n");
  const std::string reader =
      Write("reader.sh", "trap '' PIPE\n" + std::string(ELASTICA_TRACE) +
                             " wobble \"$1\" 2>\"$2\" | head -n 1 >/dev/null\n" +
                             "exit ${PIPESTATUS[0]}\n");
  const std::string err = (dir_ / "err").string();
  const int raw = std::system(("bash '" + reader + "' '" + script + "' '" + err + "'").c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
  EXPECT_EQ(Read(err), "elastica-trace: cannot write the output: Broken pipe\n");
}

TEST_F(TraceTool, RefusesAScriptTooLargeToHold) {
  // Endless input stops being read just past the limit.
  const Result endless = Run("wobble /dev/zero");
  EXPECT_EQ(endless.status, 2);
  EXPECT_EQ(endless.err, "elastica-trace: /dev/zero: the script is larger than 64 MiB\n");
  EXPECT_EQ(endless.out, "");
}

// AddressSanitizer reserves more address space than the limit allows.
#ifndef __SANITIZE_ADDRESS__
TEST_F(TraceTool, RunsOutOfMemoryWithAMessage) {
  // 60 MiB of ticks and texts under a 150 MiB address space: the script is
  // read, and its commands do not fit.
  std::string script;
  while (script.size() < (std::size_t(60) << 20)) script += "press 1 1\ntype 1 a\n";
  const std::string path = Write("big.txt", script);
  const Result r = Run("wobble '" + path + "'", "", "ulimit -v 150000; ");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(": not enough memory for the script\n"), std::string::npos) << r.err;
}
#endif

}  // namespace
