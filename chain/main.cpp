#include <QApplication>

#include "chain/chain_window.h"
#include "desktop/display.h"

int main(int argc, char** argv) {
  if (!elastica::PrepareDisplay("chain", elastica::WindowPosition::Needed)) {
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("chain"));
  QApplication::setDesktopFileName(QStringLiteral("org.elastica.chain"));
  elastica::ChainWindow window;
  window.Load();
  window.StartTicking();
  return QApplication::exec();
}
