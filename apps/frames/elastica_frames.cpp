// elastica-frames: plays a trace script in the real window, offscreen, and
// saves the window as it looks after every Nth tick of the script: the
// pictures for an animation, drawn by the windows' own code.
#include <getopt.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "apps/chain/chain_window.h"
#include "apps/wobble/box_window.h"
#include "programs/arguments.h"
#include "script/trace_script.h"

namespace {

constexpr int kFailed = 1;
constexpr int kBadInput = 2;

constexpr char kUsage[] =
    "usage: elastica-frames [--show LIST] SCENE SCRIPT DIR [N]\n"
    "Plays SCRIPT (a trace script or a recording, as elastica-trace reads it) in\n"
    "the real window of SCENE (wobble or chain), offscreen, and saves the window\n"
    "after every Nth tick of the script (every tick by default) as\n"
    "DIR/frame-TTTTTT.png, TTTTTT the tick.\n"
    "  --show LIST      show over the scene what the windows' --show names:\n"
    "                   names (or labels), trails, arrows, joined by commas\n"
    "  -h, --help       print this and exit\n"
    "  --version        print the version and exit\n"
    "Exit status: 0 when the script played to its end with every expect line\n"
    "holding, 1 when an expect line did not hold (the message names the file and\n"
    "the line) or a picture could not be saved, 2 for bad arguments or a bad\n"
    "script (nothing plays).\n";

int BadUsage(const std::string& problem) {
  if (!problem.empty()) {
    std::fprintf(stderr, "elastica-frames: %s\n", elastica::ShownArgument(problem).c_str());
  }
  std::fputs("Try 'elastica-frames --help' for more information.\n", stderr);
  return kBadInput;
}

// One picture a tick of the script: the tick that ends the replay is the
// window's own, live, and not the script's.
template <typename Window>
int SaveFrames(elastica::trace::Script script, const char* file, const QString& dir, int every,
               const elastica::PictureExtras& show) {
  Window window;
  window.ShowOver(show);
  window.Replay(std::move(script), file, /*announce=*/false);
  window.Load();
  for (std::uint64_t saved = 0;;) {
    window.Tick();
    if (!window.Replaying()) break;
    // A call whose lines took its share before the tick played no tick.
    const std::uint64_t tick = window.Ticks();
    if (tick == saved) continue;
    saved = tick;
    if (tick % std::uint64_t(every) != 0) continue;
    const QString name = QStringLiteral("%1/frame-%2.png").arg(dir).arg(tick, 6, 10, QChar('0'));
    if (!window.grab().save(name)) {
      std::fprintf(stderr, "elastica-frames: cannot write %s\n", qPrintable(name));
      return kFailed;
    }
  }
  // The window has said on stderr how the replay ended, naming the file.
  return window.ReplayParted() ? kFailed : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The long options' own values, past every character a short one may be.
  constexpr int kVersion = 256, kShow = 257;
  static const option kOptions[] = {
      {"show", required_argument, nullptr, kShow},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, kVersion},
      {nullptr, 0, nullptr, 0},
  };
  // The parser's own messages name the tool as its users know it; the
  // toolkit is given the same name below.
  std::string tool = "elastica-frames";
  argv[0] = tool.data();
  // The parser would echo a control character raw to the terminal.
  if (const std::string bad = elastica::ControlInOptions(argc, argv, kOptions); !bad.empty()) {
    return BadUsage(bad);
  }
  elastica::PictureExtras show;
  for (int got; (got = getopt_long(argc, argv, "h", kOptions, nullptr)) != -1;) {
    switch (got) {
      case 'h':
        std::fputs(kUsage, stdout);
        return 0;
      case kVersion:
        std::puts("elastica-frames (Elastica) " ELASTICA_VERSION);
        return 0;
      case kShow: {
        const std::optional<elastica::PictureExtras> read = elastica::ReadPictureExtras(optarg);
        if (!read) {
          return BadUsage("--show takes names, trails and arrows, joined by commas, not '" +
                          std::string(optarg) + "'");
        }
        show = *read;
        break;
      }
      default:  // the parser has said what is wrong
        return BadUsage({});
    }
  }
  const int given = argc - optind;
  if (given < 3) return BadUsage("missing SCENE, SCRIPT or DIR");
  if (given > 4) return BadUsage("unexpected argument '" + std::string(argv[optind + 4]) + "'");
  const std::string_view scene = argv[optind];
  if (scene != "wobble" && scene != "chain") {
    return BadUsage("SCENE must be wobble or chain, not '" + std::string(scene) + "'");
  }
  const std::string_view n = given == 4 ? argv[optind + 3] : "1";
  int every = 0;
  const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), every);
  if (ec != std::errc{} || end != n.data() + n.size() || every < 1) {
    return BadUsage("N must be a whole number of ticks from 1, not '" + std::string(n) + "'");
  }
  const char* file = argv[optind + 1];
  const auto kind = scene == "wobble" ? elastica::Scene::Box : elastica::Scene::Chain;
  elastica::trace::ScriptResult read = elastica::trace::ReadScriptFile(file, kind);
  if (!read.ok()) {
    std::fprintf(stderr, "elastica-frames: %s\n", read.Describe(file).c_str());
    return kBadInput;
  }
  if (!read.warning.empty()) {
    std::fprintf(stderr, "elastica-frames: %s\n", read.DescribeWarning(file).c_str());
  }
  // The pictures need the toolkit, not a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  const QString dir = QString::fromLocal8Bit(argv[optind + 2]);
  if (!QDir().mkpath(dir)) {
    std::fprintf(stderr, "elastica-frames: cannot make %s\n", argv[optind + 2]);
    return kFailed;
  }
  return kind == elastica::Scene::Box
             ? SaveFrames<elastica::BoxWindow>(std::move(read.script), file, dir, every, show)
             : SaveFrames<elastica::ChainWindow>(std::move(read.script), file, dir, every, show);
}
