// Helpers for looking at the retained picture and sending exact pointer events.
#pragma once

#include <fcntl.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "desktop/picture_box.h"
#include "script/script_recorder.h"

namespace elastica::testing {

// Drawn in the foreground colour rather than the pale background.
inline bool IsInk(const QImage& image, QPoint device) {
  return image.valid(device) && qGray(image.pixel(device)) < 128;
}

// Any ink within a device-independent pixel of `at` (pixels of the picture).
inline bool InkNear(const QImage& image, qreal dpr, QPointF at) {
  const int reach = qCeil(dpr);
  const QPoint centre = (at * dpr).toPoint();
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      if (IsInk(image, centre + QPoint(dx, dy))) return true;
    }
  }
  return false;
}

// What the screen shows of the picture once the pending repaints are done,
// in device pixels: the window's image on the screen, from the picture's top
// left.
inline QImage Shown(const PictureBox& picture) {
  QCoreApplication::processEvents();
  QWidget* window = picture.window();
  const QPoint at = picture.mapTo(window, QPoint(0, 0));
  return window->screen()
      ->grabWindow(window->winId(), at.x(), at.y(), picture.width(), picture.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// A pointer event at a fractional position on a widget, delivered as the
// toolkit would.
inline void SendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button) {
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons();
  QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// A recorder writing to path, for a window's Record.
inline std::unique_ptr<trace::ScriptRecorder> RecorderTo(const std::string& path) {
  return std::make_unique<trace::ScriptRecorder>(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666), "test");
}

inline std::string Contents(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

}  // namespace elastica::testing
