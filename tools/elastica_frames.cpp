// elastica-frames: plays a trace script in the real window, offscreen, and
// saves the window as it looks after every Nth tick: the pictures for an
// animation, drawn by the windows' own code.
// Usage: elastica-frames SCENE SCRIPT DIR [N]
#include <QApplication>
#include <QDir>
#include <QImage>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "chain/chain_window.h"
#include "tools/trace_script.h"
#include "wobble/box_window.h"

namespace {

// Exit status for bad arguments or a bad script; failing to write the output gives 1 instead.
constexpr int kBadInput = 2;

// Needs a live QApplication, since it builds a widget. Returns the exit status for main.
template <typename Window>
int SaveFrames(elastica::trace::Script script, const QString& dir, int every) {
  Window window;
  window.Replay(std::move(script));
  window.Load();
  // Ticks count from 1, so the state before the first tick is never saved; with every = 3 the
  // files are frame-000003, frame-000006 and so on. The zero padding keeps them in order when
  // sorted by name.
  for (int tick = 1; window.Replaying(); ++tick) {
    window.Tick();
    if (tick % every != 0) continue;
    const QString name = QStringLiteral("%1/frame-%2.png").arg(dir).arg(tick, 6, 10, QChar('0'));
    // The first failed save ends the run; frames already written stay in the directory.
    if (!window.grab().save(name)) {
      std::fprintf(stderr, "elastica-frames: cannot write %s\n", qPrintable(name));
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view scene = argc > 1 ? argv[1] : "";
  const std::string_view n = argc == 5 ? argv[4] : "1";
  int every = 0;
  // Requiring at least 1 also keeps the remainder in SaveFrames from dividing by zero.
  const bool everyOk =
      std::from_chars(n.data(), n.data() + n.size(), every).ec == std::errc{} && every >= 1;
  if ((argc != 4 && argc != 5) || (scene != "wobble" && scene != "chain") || !everyOk) {
    std::fputs("usage: elastica-frames wobble|chain SCRIPT DIR [N]\n", stderr);
    return kBadInput;
  }
  // The usage check has left only two scene names, so anything but wobble is chain here.
  const auto kind = scene == "wobble" ? elastica::trace::Scene::Box : elastica::trace::Scene::Chain;
  std::string text;
  const std::string problem = elastica::trace::ReadScriptFile(argv[2], text);
  if (!problem.empty()) {
    std::fprintf(stderr, "elastica-frames: %s: %s\n", argv[2], problem.c_str());
    return kBadInput;
  }
  elastica::trace::Script script = elastica::trace::ParseScript(text, kind);
  if (!script.error.empty()) {
    std::fprintf(stderr, "elastica-frames: %s:%zu: %s\n", argv[2], script.errorLine,
                 script.error.c_str());
    return kBadInput;
  }
  // The pictures need the toolkit, not a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt picks its platform while this is constructed, so the variable must be set before it. A
  // platform the user has already chosen is kept.
  QApplication app(argc, argv);
  const QString dir = QString::fromLocal8Bit(argv[3]);
  // mkpath creates missing parents too and succeeds if the directory already exists.
  if (!QDir().mkpath(dir)) {
    std::fprintf(stderr, "elastica-frames: cannot make %s\n", argv[3]);
    return 1;
  }
  return kind == elastica::trace::Scene::Box
             ? SaveFrames<elastica::BoxWindow>(std::move(script), dir, every)
             : SaveFrames<elastica::ChainWindow>(std::move(script), dir, every);
}
