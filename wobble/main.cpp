/*
 * Shows the box window and runs it in Qt's event loop.
 */
#include <QApplication>

#include "desktop/display.h"
#include "wobble/box_window.h"

int main(int argc, char** argv) {
  if (!elastica::PrepareDisplay("wobble", elastica::WindowPosition::NotNeeded)) {
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("wobble"));
  QApplication::setDesktopFileName(QStringLiteral("org.elastica.wobble"));
  // Declared after app because widgets need a live QApplication; the window is then destroyed
  // first.
  elastica::BoxWindow window;
  window.show();
  window.StartTicking();
  return QApplication::exec();
}
