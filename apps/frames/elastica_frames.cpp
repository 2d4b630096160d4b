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

#include "apps/chain/chain_window.h"
#include "apps/wobble/box_window.h"
#include "script/trace_script.h"

namespace {

constexpr int kBadInput = 2;

template <typename Window>
int SaveFrames(elastica::trace::Script script, const QString& dir, int every) {
  Window window;
  window.Replay(std::move(script), "script", /*announce=*/false);
  window.Load();
  for (int tick = 1; window.Replaying(); ++tick) {
    window.Tick();
    if (tick % every != 0) continue;
    const QString name = QStringLiteral("%1/frame-%2.png").arg(dir).arg(tick, 6, 10, QChar('0'));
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
  const bool everyOk =
      std::from_chars(n.data(), n.data() + n.size(), every).ec == std::errc{} && every >= 1;
  if ((argc != 4 && argc != 5) || (scene != "wobble" && scene != "chain") || !everyOk) {
    std::fputs("usage: elastica-frames wobble|chain SCRIPT DIR [N]\n", stderr);
    return kBadInput;
  }
  const auto kind = scene == "wobble" ? elastica::Scene::Box : elastica::Scene::Chain;
  elastica::trace::ScriptResult read = elastica::trace::ReadScriptFile(argv[2], kind);
  if (!read.ok()) {
    std::fprintf(stderr, "elastica-frames: %s\n", read.Describe(argv[2]).c_str());
    return kBadInput;
  }
  // The pictures need the toolkit, not a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString dir = QString::fromLocal8Bit(argv[3]);
  if (!QDir().mkpath(dir)) {
    std::fprintf(stderr, "elastica-frames: cannot make %s\n", argv[3]);
    return 1;
  }
  return kind == elastica::Scene::Box
             ? SaveFrames<elastica::BoxWindow>(std::move(read.script), dir, every)
             : SaveFrames<elastica::ChainWindow>(std::move(read.script), dir, every);
}
