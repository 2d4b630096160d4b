#include "desktop/command_line.h"

#include <getopt.h>

#include <charconv>
#include <cstdio>
#include <vector>

#include "programs/arguments.h"
#include "programs/lenient_number.h"
#include "session/session.h"

namespace elastica {

namespace {

constexpr int kBadUsage = 2;

const auto& kPresetOptions = kPresetOptionNames;

std::string Usage(const ProgramHelp& help) {
  const std::string name = help.name;
  const std::string indent(name.size() + 8, ' ');
  const std::string presets =
      help.panel ? indent + "[--weight=W] [--friction=F] [--bounce=B] [--damping=D]\n" + indent +
                       "[--stiffness=K] [--gravity=G]\n"
                 : std::string();
  const std::string presetHelp =
      help.panel ? "  --weight=W, --friction=F, --bounce=B, --damping=D, --stiffness=K,\n"
                   "  --gravity=G    type the text into its box of the panel (Spring K for\n"
                   "                 --stiffness) and click Set before the first tick, as\n"
                   "                 the recording says (type and set lines)\n"
                 : "";
  return "usage: " + name + " [--record FILE [--force] | --replay FILE [--at TICK]]\n" + indent +
         "[--drag natural|classic] [--paused] [--energy] [--graph X:Y,...]\n" + indent +
         "[--show LIST]\n" + presets + "       " + name + " --help | --version\n" +
         std::string(help.summary) +
         "\nOptions:\n"
         "  --record FILE  write what you do in the window to FILE, as a trace script\n"
         "                 that elastica-trace or --replay plays back to the bit; it\n"
         "                 states the masses every 640 ticks and at the end (expect);\n"
         "                 FILE is written whole at every tick, locked while it is\n"
         "                 recorded, and may be a pipe that a program reads\n"
         "  --force        let --record overwrite FILE if it exists\n"
         "  --replay FILE  play the recording in FILE (a regular file, not a pipe or a\n"
         "                 device) on the screen, checking its expect lines; the\n"
         "                 pointer, Ctrl+R and typing wait until it ends (or Esc\n"
         "                 ends it), and then the program goes on live; how it ended\n"
         "                 is shown on the picture and printed on stderr; paused, it\n"
         "                 can be stepped and seeked across the whole recording, and\n"
         "                 a press, a key or a typed text takes it over there\n"
         "  --at TICK      with --replay: open the replay paused at that tick (0 is\n"
         "                 its start), so that a tick names one exact moment\n"
         "  --drag RULES   the drag's rules: classic (the default: a press anywhere\n"
         "                 takes hold of the mass taken last, unless one is under\n"
         "                 the pointer, and a held mass is given the pointer's last\n"
         "                 movement reversed, so a fling leaves backwards) or natural\n"
         "                 (a press takes only the mass under it, and a fling goes\n"
         "                 where it is thrown); Ctrl+D switches them\n" +
         presetHelp +
         "  --paused       start paused: no tick until P on the picture\n"
         "  --energy       show where the energy goes from the start, beside the window\n"
         "                 (E on the picture and the Energy button show and hide it)\n"
         "  --graph X:Y,... show the energy view with a graph of up to four quantities\n"
         "                 Y against the quantity X, named as elastica-trace --columns\n"
         "                 names them: t:m1.y,m1.vy over the time, m1.y:m1.vy a phase\n"
         "                 plot (the four energies against t until another is chosen)\n"
         "  --show LIST    show over the scene from the start: names (the masses',\n"
         "                 the anchor, gravity's 0; labels says the same), trails,\n"
         "                 arrows (velocity and the springs' pull), joined by commas\n"
         "  -h, --help     print this and exit\n"
         "  --version      print the version and exit\n"
         "Options take their FILE as --record=FILE or --record FILE, and may be\n"
         "shortened while they stay unambiguous (--rec); -- ends the options.\n"
         "Keys:\n"
         "  Ctrl+R         start again as at start-up\n"
         "  Ctrl+D         switch the drag's rules, classic or natural\n"
         "  Ctrl+Z         bring back the ticks the last take-over dropped\n"
         "  1 to 4         on the picture: the keyboard's pointer onto a mass\n"
         "  arrows         move it 4 pixels (16 with Shift)\n"
         "  Space, Enter   take hold of a mass there, and again let go\n"
         "  P              on the picture: pause, and again play\n"
         "  . and ,        on the picture, paused: one tick on, one tick back\n"
         "  < and >        slower and faster: 1/8 to 4 times 64 ticks a second\n"
         "  Home, End      on the picture: the timeline's first and last tick\n"
         "  E              on the picture: show or hide the energy view\n"
         "  [ and ]        on the picture: the moment before and after, paused\n"
         "  S              on the picture: start or stop the stopwatch\n"
         "  L, T, A        on the picture: show or hide the names, the trails,\n"
         "                 the arrows\n"
         "  X, Y           on its graph: the next quantity across, or first up\n"
         "                 (with Shift, the one before); the arrows go to a tick\n"
         "                 (a press, a key or a text at an earlier tick drops the\n"
         "                 ticks after it, from a recording being made too)\n"
         "  Esc            end a replay here and go on live\n"
         "Exit status: 0 when the window closed (also on SIGTERM or SIGINT), 1 when\n"
         "there is no display or the recording could not be written to its end, 2 for\n"
         "a bad command line or a recording file that cannot be made or read.\n";
}

// As GNU tools do: what is wrong, and where to look, on two lines.
int BadUsage(const ProgramHelp& help, const std::string& problem) {
  if (!problem.empty()) {
    std::fprintf(stderr, "%s: %s\n", help.name, ShownArgument(problem).c_str());
  }
  std::fprintf(stderr, "Try '%s --help' for more information.\n", help.name);
  return kBadUsage;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv, const ProgramHelp& help,
                                     WindowOptions& options) {
  // The long options' own values, past every character a short one may be.
  constexpr int kRecord = 256, kReplay = 257, kForce = 258, kVersion = 259, kDrag = 260;
  constexpr int kPaused = 261, kAt = 262, kEnergy = 263, kGraph = 264, kShow = 265;
  constexpr int kPreset = 300;  // and the five after it, a box each
  static const option kOptions[] = {
      {kPresetOptions[0], required_argument, nullptr, kPreset},
      {kPresetOptions[1], required_argument, nullptr, kPreset + 1},
      {kPresetOptions[2], required_argument, nullptr, kPreset + 2},
      {kPresetOptions[3], required_argument, nullptr, kPreset + 3},
      {kPresetOptions[4], required_argument, nullptr, kPreset + 4},
      {kPresetOptions[5], required_argument, nullptr, kPreset + 5},
      {"record", required_argument, nullptr, kRecord},
      {"replay", required_argument, nullptr, kReplay},
      {"force", no_argument, nullptr, kForce},
      {"drag", required_argument, nullptr, kDrag},
      {"paused", no_argument, nullptr, kPaused},
      {"at", required_argument, nullptr, kAt},
      {"energy", no_argument, nullptr, kEnergy},
      {"graph", required_argument, nullptr, kGraph},
      {"show", required_argument, nullptr, kShow},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, kVersion},
      {nullptr, 0, nullptr, 0},
  };
  // The parser's own messages name the program as its users know it.
  std::vector<char*> args(argv, argv + argc);
  std::string name = help.name;
  args.at(0) = name.data();
  // The parser would echo a control character raw to the terminal.
  if (const std::string bad = ControlInOptions(argc, argv, kOptions); !bad.empty()) {
    return BadUsage(help, bad);
  }
  optind = 0;  // a parse of its own, from the start
  for (int got; (got = getopt_long(argc, args.data(), "h", kOptions, nullptr)) != -1;) {
    switch (got) {
      case 'h':
        std::fputs(Usage(help).c_str(), stdout);
        return 0;
      case kVersion:
        std::puts(VersionLine(help.name).c_str());
        return 0;
      case kForce:
        options.force = true;
        break;
      case kPaused:
        options.paused = true;
        break;
      case kEnergy:
        options.energy = true;
        break;
      case kGraph:
        options.graph = optarg;  // read against the program's quantities
        break;
      case kShow: {
        const std::optional<PictureExtras> show = ReadPictureExtras(optarg);
        if (!show) {
          return BadUsage(help, "--show takes names, trails and arrows, joined by commas, not '" +
                                    std::string(optarg) + "'");
        }
        options.show = *show;
        break;
      }
      case kAt: {
        const std::optional<std::uint64_t> tick = TickArgument(optarg);
        if (!tick) {
          return BadUsage(
              help, "--at takes a tick, a whole number from 0, not '" + std::string(optarg) + "'");
        }
        options.at = tick;
        break;
      }
      case kDrag:
        if (std::string_view(optarg) != "natural" && std::string_view(optarg) != "classic") {
          return BadUsage(help,
                          "--drag takes natural or classic, not '" + std::string(optarg) + "'");
        }
        options.naturalDrag = std::string_view(optarg) == "natural";
        options.dragGiven = true;
        break;
      case kRecord:
      case kReplay:
        if (*optarg == '\0') {
          return BadUsage(help, std::string("option '--") + (got == kRecord ? "record" : "replay") +
                                    "' needs a FILE");
        }
        (got == kRecord ? options.record : options.replay) = optarg;
        break;
      default:
        if (got >= kPreset && got < kPreset + int(std::size(kPresetOptions))) {
          if (!help.panel) {
            return BadUsage(help, std::string("--") + kPresetOptions[got - kPreset] +
                                      " fills a box of wobble's options panel: " + help.name +
                                      " has none");
          }
          // A box reads whatever is typed in it; a command line says what
          // it means, so that a slip of the finger is not a 0 unseen.
          std::size_t end = 0;
          LenientNumber(optarg, &end);
          if (!ReadWhole(optarg, end)) {
            return BadUsage(help, std::string("--") + kPresetOptions[got - kPreset] +
                                      " takes a number, not '" + optarg + "'");
          }
          options.presets.emplace_back(got - kPreset, optarg);
          break;
        }
        return BadUsage(help, {});  // the parser has said what is wrong
    }
  }
  if (optind < argc) {
    return BadUsage(help, "unexpected argument '" + std::string(argv[optind]) + "'");
  }
  if (!options.record.empty() && !options.replay.empty()) {
    return BadUsage(help, "--record and --replay cannot be used together");
  }
  if (options.at && options.replay.empty()) {
    return BadUsage(help, "--at goes with --replay");
  }
  if (options.force && options.record.empty()) {
    return BadUsage(help, "--force goes with --record");
  }
  if (!options.presets.empty() && !options.replay.empty()) {
    return BadUsage(help, std::string("--") + kPresetOptions[options.presets.front().first] +
                              " and --replay cannot be used together: a replay types its own");
  }
  return std::nullopt;
}

}  // namespace elastica
