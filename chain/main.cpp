#include <QApplication>

#include "chain/chain_window.h"
#include "desktop/command_line.h"
#include "desktop/display.h"
#include "desktop/termination.h"

namespace {

constexpr elastica::ProgramHelp kHelp{
    "chain",
    "A chain of four masses hangs by springs from an anchor inside a box.\n"
    "\n"
    "Grab a mass with any mouse button, drag it and let go to fling it, or move\n"
    "the window across the screen: the chain swings against the movement.\n"
    "Ctrl+R starts again as at start-up: the chain at rest.\n"
    "Under a Wayland session it runs through XWayland, since a Wayland window\n"
    "cannot read its own position.\n"};

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = elastica::AnswerCommandLine(argc, argv, kHelp)) {
    return *status;
  }
  if (!elastica::PrepareDisplay("chain", elastica::WindowPosition::Needed)) {
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("chain"));
  QApplication::setDesktopFileName(QStringLiteral("org.elastica.chain"));
  elastica::CloseWindowsOnTermination();
  elastica::ChainWindow window;
  window.Load();
  window.StartTicking();
  return QApplication::exec();
}
