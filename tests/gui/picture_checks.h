// Helpers for looking at the retained picture and sending exact pointer events.
#pragma once

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "desktop/picture_box.h"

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

// What the picture's window shows on the screen, in device pixels. The
// offscreen screen's grab holds the window's device pixels from its top
// left, only as many as the window has device-independent ones.
inline QImage Shown(const PictureBox& picture) {
  QWindow* window = picture.screenWindow();
  return window->screen()
      ->grabWindow(window->winId())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// A pointer event at a fractional position in a window, delivered as the
// toolkit would.
inline void SendMouse(QWindow* window, QEvent::Type type, QPointF at, Qt::MouseButton button) {
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons();
  QMouseEvent event(type, at, window->mapToGlobal(at), button, held, Qt::NoModifier);
  QGuiApplication::sendEvent(window, &event);
}

}  // namespace elastica::testing
