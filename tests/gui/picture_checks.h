// Helpers for looking at the retained picture and sending exact pointer events.
#pragma once

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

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

// A pointer event at a fractional position in a window, delivered as the
// toolkit would.
inline void SendMouse(QWindow* window, QEvent::Type type, QPointF at, Qt::MouseButton button) {
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons();
  QMouseEvent event(type, at, window->mapToGlobal(at), button, held, Qt::NoModifier);
  QGuiApplication::sendEvent(window, &event);
}

}  // namespace elastica::testing
