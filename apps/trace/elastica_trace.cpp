// elastica-trace: runs wobble or chain headless, through the same program
// objects as the windows, and prints the free masses after every tick.
#include <getopt.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/trace/byte_streams.h"
#include "core/energy.h"
#include "core/physics.h"
#include "programs/arguments.h"
#include "programs/columns.h"
#include "programs/quantities.h"
#include "programs/tick_pacer.h"
#include "script/trace_run.h"
#include "script/trace_script.h"
#include "session/moment_words.h"
#include "session/period.h"

namespace {

using elastica::Scene;
using elastica::SlotIndex;
using elastica::World;
using namespace elastica::trace;

constexpr int kCannotWrite = 1;
constexpr int kDiffers = 1;
constexpr int kBadInput = 2;

constexpr char kUsage[] =
    "usage: elastica-trace [--hex] [--energy | --columns LIST | --events] [--csv] SCENE\n"
    "                      [SCRIPT]\n"
    "       elastica-trace --period QUANTITY [--from TICK] [--to TICK] SCENE [SCRIPT]\n"
    "Runs SCENE (wobble or chain) headless and prints, after every tick, one line\n"
    "per free mass: TICK SLOT PX PY VX VY; or with --energy one line a tick:\n"
    "TICK KINETIC GRAVITY SPRINGS TOTAL; or with --columns one line a tick from\n"
    "tick 0 (the start) on, the quantities LIST names (below), in its order; or\n"
    "with --events one line a moment, as the windows list them; or with --period\n"
    "the period of one quantity, as the graph reads it.\n"
    "SCRIPT is a file of commands, or - (the default) for standard input:\n"
    "  tick [N]         run N ticks (default 1)\n"
    "  press X Y        press a mouse button at X, Y pixels\n"
    "  move X Y         move the mouse to X, Y pixels\n"
    "  release          release the mouse button\n"
    "  window LEFT TOP  (chain) the window now stands at LEFT, TOP twips\n"
    "  start LEFT TOP   (chain, before the first tick) the window stood at LEFT, TOP\n"
    "                   twips when the chain was built (the default is 0 0)\n"
    "  place LEFT TOP   (chain) the window stands at LEFT, TOP twips, with no push\n"
    "                   for getting there (a recording taken over at an earlier tick)\n"
    "  type BOX TEXT    (wobble) options box BOX now holds TEXT: 1 Weight, 2 Friction,\n"
    "                   3 Bounce, 4 Damping, 5 Spring K, 6 Gravity\n"
    "  set              (wobble) click on Set\n"
    "  restart          start the scene again, as Ctrl+R does in the window\n"
    "  drag natural|classic\n"
    "                   the drag's rules from here on (classic at the start): a\n"
    "                   drag in progress is let go\n"
    "  expect SLOT PX PY VX VY\n"
    "                   free mass SLOT (0 to 3) now has these bit patterns, as\n"
    "                   --hex prints them; if not, the run stops with status 1\n"
    "Pixels run right and down from the picture's top-left corner (the floor is at\n"
    "y 500); X, Y, LEFT and TOP may have an exponent (1.5e2), N, BOX and SLOT not.\n"
    "Slot 0 is wobble's top-left mass at the start, or chain's lowest.\n"
    "Blank lines and lines starting with # are ignored. The whole script (at most\n"
    "64 MiB) is checked before the first tick. Lines may end in LF or CR LF; the\n"
    "output's lines end in LF on every platform.\n"
    "  --hex            print each float as its 8-digit bit pattern, each energy as\n"
    "                   its 16-digit one\n"
    "  --energy         print the world's energies instead of its masses, in binary64\n"
    "                   from its floats: kinetic 0.5 * Mass * (vx * vx + vy * vy) and\n"
    "                   gravity pull * (500 - y) summed over the free masses (pull:\n"
    "                   Gravity * Mass in wobble, 0.1 in chain), springs\n"
    "                   0.5 * Stiffness * d * d over the springs (d: the length less\n"
    "                   the rest length), and their total; mass times pixels squared\n"
    "                   per tick squared\n"
    "  --columns LIST   print the quantities LIST names, comma-separated\n"
    "                   (t,m1.y,s1.extension; all: every one, in the table's\n"
    "                   order), each in binary64 from the world's\n"
    "                   floats as the table below gives it, or as its 16-digit\n"
    "                   bit pattern with --hex\n"
    "  --csv            print comma-separated values with a header line\n"
    "                   (tick,slot,x,y,vx,vy, tick,kinetic,gravity,springs,total,\n"
    "                   or LIST's names)\n"
    "  --events         print the moments: a mass meeting a wall (its response to\n"
    "                   the wall acted in the tick's step, and had not for 64 ticks\n"
    "                   before), a mass taken hold of or let go, a restart, a set,\n"
    "                   the drag's rules changed, the masses come to rest (every\n"
    "                   one slower than 0.5 pixels a tick for 64 ticks) and the\n"
    "                   first of a run of steps undone; with --csv as\n"
    "                   tick,t,kind,mass,wall (kind: contact, grab, let-go,\n"
    "                   restart, set, drag-rules, at-rest, undone; mass 1 to 4;\n"
    "                   wall: ceiling, slanted wall (chain: right wall), floor or\n"
    "                   left wall)\n"
    "  --period QUANTITY\n"
    "                   print where QUANTITY (below) crosses its mean over the ticks\n"
    "                   going up, each crossing between its two ticks on a straight\n"
    "                   line, the periods between them in seconds, their mean and\n"
    "                   spread (standard deviation), each whole swing's peak above\n"
    "                   the mean and its ratio to the next, and while the peaks\n"
    "                   fall, the logarithmic decrement (the mean of ln(A1 / A2))\n"
    "                   and the damping ratio (decrement / sqrt(4 pi^2 +\n"
    "                   decrement^2))\n"
    "  --from TICK, --to TICK\n"
    "                   the ticks --period reads, from tick 0 (the start) to the\n"
    "                   last by default\n"
    "  -h, --help       print this and exit\n"
    "  --version        print the version and exit\n"
    "Exit status: 0 when the script ran, 1 when the output could not be written or\n"
    "an expect line does not hold, 2 for bad arguments or a bad script (nothing\n"
    "runs).\n"
    "The quantities (the energies' units are the world's: mass times pixels\n"
    "squared per tick squared):\n";

// What a line of output holds, and how its numbers are written.
struct Form {
  bool hex = false;                          // bit patterns
  bool energy = false;                       // the energies, not the masses
  bool events = false;                       // the moments, not the masses
  std::optional<elastica::Quantity> period;  // this quantity's period, not the masses
  std::uint64_t from = 0, to = UINT64_MAX;   // the ticks the period reads
  bool csv = false;                          // comma-separated, under a header line
  std::vector<elastica::Quantity> columns;   // these, not the masses, from tick 0
  elastica::StepForm step{};
};

// Prints the free masses (or the energies, or the moments) after every
// tick, and says once per run of undone ticks that the motion ran out of
// range.
class Printer final : public TraceSink, private elastica::CommandWatcher {
 public:
  explicit Printer(const Form& form) : form_(form), separator_(form.csv ? ',' : ' ') {
    buffer_.reserve(kFlushAt + 256);
    if (form_.csv && form_.events) {
      buffer_ += "tick,t,kind,mass,wall\n";
    } else if (form_.csv && !form_.columns.empty()) {
      elastica::Columns header(buffer_, separator_);
      for (const elastica::Quantity& column : form_.columns) {
        header.Name(elastica::QuantityName(column));
      }
      header.End();
    } else if (form_.csv) {
      buffer_ += form_.energy ? "tick,kinetic,gravity,springs,total\n" : "tick,slot,x,y,vx,vy\n";
    }
  }

  CommandWatcher* watcher() override { return form_.events ? this : nullptr; }

  bool AtStart(const World& world) override {
    Read(0, world);
    if (form_.columns.empty()) return true;
    Quantities(0, world);
    return buffer_.size() < kFlushAt || Flush();
  }

  bool AfterTick(std::uint64_t tick, const World& world, bool undone) override {
    if (undone && !inUndoneRun_) {
      if (!Flush()) return false;
      std::fprintf(stderr,
                   "elastica-trace: tick %llu: the motion ran out of range; the step was undone\n",
                   static_cast<unsigned long long>(tick));
    }
    inUndoneRun_ = undone;
    Read(tick, world);
    if (form_.events || form_.period) return buffer_.size() < kFlushAt || Flush();
    if (!form_.columns.empty()) {
      Quantities(tick, world);
      return buffer_.size() < kFlushAt || Flush();
    }
    elastica::Columns row(buffer_, separator_, form_.hex);
    if (form_.energy) {
      const elastica::Energies e = elastica::WorldEnergies(world, form_.step);
      row.Count(tick).Figure(e.kinetic).Figure(e.gravity).Figure(e.springs).Figure(e.total).End();
      return buffer_.size() < kFlushAt || Flush();
    }
    for (SlotIndex i = 0; i < elastica::kFreeMasses; ++i) {
      const elastica::PointMass& m = world.Masses[i];
      row.Count(tick).Count(std::uint64_t(i)).Figure(m.Position.x).Figure(m.Position.y);
      row.Figure(m.Velocity.x).Figure(m.Velocity.y).End();
    }
    return buffer_.size() < kFlushAt || Flush();
  }

  // The period of what was read, at the end of the run.
  void SayPeriod() {
    if (!form_.period) return;
    const std::uint64_t to = read_.empty() ? form_.from : form_.from + read_.size() - 1;
    buffer_ += elastica::PeriodReport(elastica::ReadPeriod(read_, form_.from),
                                      elastica::QuantityName(*form_.period),
                                      elastica::QuantityUnit(*form_.period), form_.from, to);
  }

  // Writes what is buffered through to standard output; on failure says why
  // once and returns false.
  bool Flush() {
    const bool ok = std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) == buffer_.size() &&
                    std::fflush(stdout) == 0;
    buffer_.clear();
    if (!ok) {
      std::fprintf(stderr, "elastica-trace: cannot write the output: %s\n", std::strerror(errno));
    }
    return ok;
  }

 private:
  static constexpr std::size_t kFlushAt = 1 << 16;

  void Took(const elastica::Command& /*command*/, const elastica::Program& program) override {
    const Scene scene = program.scene();
    for (const elastica::Moment& moment : program.moments()) {
      if (!form_.csv) {
        buffer_ += elastica::MomentSentence(scene, moment);
        buffer_ += '\n';
        continue;
      }
      elastica::Columns row(buffer_, separator_);
      row.Count(moment.tick).Figure(double(moment.tick) / elastica::kTicksPerSecond);
      row.Name(std::string(elastica::MomentKindName(moment.kind)));
      row.Name(moment.mass < 0 ? std::string() : std::to_string(moment.mass + 1));
      std::string wall;
      if (moment.wall >= 0) wall = elastica::WallName(scene, moment.wall).substr(4);  // "the "
      row.Name(wall).End();
    }
  }

  void Read(std::uint64_t tick, const World& world) {
    if (form_.period && tick >= form_.from && tick <= form_.to) {
      read_.push_back(elastica::QuantityValue(*form_.period, tick, world, form_.step));
    }
  }

  void Quantities(std::uint64_t tick, const World& world) {
    elastica::Columns row(buffer_, separator_, form_.hex);
    for (const elastica::Quantity& column : form_.columns) {
      row.Figure(elastica::QuantityValue(column, tick, world, form_.step));
    }
    row.End();
  }

  Form form_;
  char separator_;
  bool inUndoneRun_ = false;
  std::string buffer_;
  std::vector<double> read_;  // the period's quantity, from form_.from on
};

// A name that is no quantity of the scene, refused with those that are.
std::string NoQuantity(std::string_view name, const std::string& scene,
                       const elastica::StepForm& step) {
  std::string known;
  for (const elastica::Quantity& q : elastica::QuantitiesOf(step)) {
    if (!known.empty()) known += ", ";
    known += elastica::QuantityName(q);
  }
  std::string problem = "no quantity '";
  problem.append(name).append("' in ").append(scene);
  problem.append("; the quantities are ").append(known);
  return problem;
}

// As GNU tools do: what is wrong, and where to look, on two lines.
int BadUsage(const std::string& problem) {
  if (!problem.empty()) {
    std::fprintf(stderr, "elastica-trace: %s\n", elastica::ShownArgument(problem).c_str());
  }
  std::fputs("Try 'elastica-trace --help' for more information.\n", stderr);
  return kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
  elastica::UseByteStreams();
  Form form;
  // The long options' own values, past every character a short one may be.
  constexpr int kHex = 256, kVersion = 257, kEnergy = 258, kCsv = 259, kColumns = 260,
                kEvents = 261, kPeriod = 262, kFrom = 263, kTo = 264;
  static const option kOptions[] = {
      {"hex", no_argument, nullptr, kHex},
      {"energy", no_argument, nullptr, kEnergy},
      {"columns", required_argument, nullptr, kColumns},
      {"csv", no_argument, nullptr, kCsv},
      {"events", no_argument, nullptr, kEvents},
      {"period", required_argument, nullptr, kPeriod},
      {"from", required_argument, nullptr, kFrom},
      {"to", required_argument, nullptr, kTo},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, kVersion},
      {nullptr, 0, nullptr, 0},
  };
  // Given, or not: an empty name given is a name that is no quantity.
  std::optional<std::string> columns;
  std::optional<std::string> period;
  std::optional<std::uint64_t> from, to;
  // The parser's own messages name the tool as its users know it.
  std::string tool = "elastica-trace";
  argv[0] = tool.data();
  // The parser would echo a control character raw to the terminal.
  if (const std::string bad = elastica::ControlInOptions(argc, argv, kOptions); !bad.empty()) {
    return BadUsage(bad);
  }
  for (int got; (got = getopt_long(argc, argv, "h", kOptions, nullptr)) != -1;) {
    switch (got) {
      case 'h':
        std::fputs(kUsage, stdout);
        std::fputs(elastica::QuantityHelp().c_str(), stdout);
        return 0;
      case kVersion:
        std::puts("elastica-trace (Elastica) " ELASTICA_VERSION);
        return 0;
      case kHex:
        form.hex = true;
        break;
      case kEnergy:
        form.energy = true;
        break;
      case kCsv:
        form.csv = true;
        break;
      case kEvents:
        form.events = true;
        break;
      case kPeriod:
        period = optarg;
        break;
      case kFrom:
      case kTo: {
        const std::optional<std::uint64_t> tick = elastica::TickArgument(optarg);
        if (!tick) {
          return BadUsage(std::string(got == kFrom ? "--from" : "--to") +
                          " takes a tick, a whole number, not '" + optarg + "'");
        }
        (got == kFrom ? from : to) = tick;
        break;
      }
      case kColumns:
        columns = optarg;
        break;
      default:  // the parser has said what is wrong
        return BadUsage({});
    }
  }
  // SCENE [SCRIPT]; "-" is standard input.
  if (argc - optind > 2)
    return BadUsage("unexpected argument '" + std::string(argv[optind + 2]) + "'");
  const std::string sceneName = optind < argc ? argv[optind] : "";
  const std::string path = optind + 1 < argc ? argv[optind + 1] : "-";
  if (sceneName != "wobble" && sceneName != "chain") {
    return BadUsage(sceneName.empty() ? "missing SCENE (wobble or chain)"
                                      : "SCENE must be wobble or chain, not '" + sceneName + "'");
  }
  const Scene scene = sceneName == "wobble" ? Scene::Box : Scene::Chain;
  form.step = elastica::trace::MakeProgram(scene)->stepForm();
  if (period) {
    form.period = elastica::QuantityNamed(*period, form.step);
    if (!form.period) return BadUsage(NoQuantity(*period, sceneName, form.step));
    form.from = from.value_or(0);
    form.to = to.value_or(UINT64_MAX);
  }
  if (form.events && (form.energy || columns)) {
    return BadUsage("--events goes with neither --energy nor --columns");
  }
  if ((from || to) && !period) return BadUsage("--from and --to go with --period");
  if (period && (form.events || form.energy || columns || form.csv || form.hex)) {
    return BadUsage("--period goes with no other output's option");
  }
  if (from && to && *to < *from) return BadUsage("--to comes before --from");
  if (columns) {
    if (form.energy) return BadUsage("--columns and --energy do not go together");
    std::string_view rest = *columns;
    // Every quantity, or those the list names, in its order.
    const bool all = rest == "all";
    if (all) form.columns = elastica::QuantitiesOf(form.step);
    while (!all) {
      const std::size_t comma = rest.find(',');
      const std::string_view name = rest.substr(0, comma);
      const std::optional<elastica::Quantity> column = elastica::QuantityNamed(name, form.step);
      if (!column) return BadUsage(NoQuantity(name, sceneName, form.step));
      form.columns.push_back(*column);
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }

  const std::string shownPath = elastica::ShownArgument(path);
  const char* name = path == "-" ? "<stdin>" : shownPath.c_str();
  Script script;
  {
    ScriptResult read = path == "-" ? ReadScript(stdin, scene) : ReadScriptFile(path, scene);
    if (!read.ok()) {
      std::fprintf(stderr, "elastica-trace: %s\n", read.Describe(name).c_str());
      return kBadInput;
    }
    if (!read.warning.empty()) {
      std::fprintf(stderr, "elastica-trace: %s\n", read.DescribeWarning(name).c_str());
    }
    script = std::move(read.script);
  }
  // No tick to read: no mean, and no period, to give.
  if (form.period && form.from > TickCount(script)) {
    std::fprintf(stderr, "elastica-trace: --from %llu: %s ends at tick %llu\n",
                 static_cast<unsigned long long>(form.from), name,
                 static_cast<unsigned long long>(TickCount(script)));
    return kBadInput;
  }

  Printer printer(form);
  const RunResult result = RunScript(scene, script, printer);
  if (result.outcome == RunResult::Outcome::Ran) printer.SayPeriod();
  if (result.outcome == RunResult::Outcome::SinkStopped || !printer.Flush()) return kCannotWrite;
  if (result.outcome == RunResult::Outcome::Differs) {
    const Difference& d = result.difference;
    std::fprintf(stderr,
                 "elastica-trace: %s:%zu: slot %d differs: got %08X %08X %08X %08X, expected "
                 "%08X %08X %08X %08X\n",
                 name, d.line, int(d.slot), unsigned(d.got[0]), unsigned(d.got[1]),
                 unsigned(d.got[2]), unsigned(d.got[3]), unsigned(d.expected[0]),
                 unsigned(d.expected[1]), unsigned(d.expected[2]), unsigned(d.expected[3]));
    return kDiffers;
  }
  return 0;
}
