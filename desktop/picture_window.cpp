#include "desktop/picture_window.h"

#include <QExposeEvent>
#include <QMouseEvent>
#include <QPainter>

#include "desktop/picture_box.h"

namespace elastica {

PictureWindow::PictureWindow(PictureBox& owner) : owner_(owner), store_(this) {
  setSurfaceType(QSurface::RasterSurface);
  // Keyboard focus stays with the picture's widget, in the form's focus
  // order; a press here hands it there.
  setFlag(Qt::WindowDoesNotAcceptFocus);
}

void PictureWindow::PutOnScreen(const QRect& area) {
  if (!isExposed()) {
    return;  // the expose that shows the window paints all of it
  }
  QRect region = area.intersected(QRect(QPoint(0, 0), size()));
  if (store_.size() != size()) {
    // A new size leaves the store's pixels undefined: all of them again.
    store_.resize(size());
    region = QRect(QPoint(0, 0), size());
  }
  if (region.isEmpty()) {
    return;
  }
  store_.beginPaint(region);
  {
    QPainter painter(store_.paintDevice());
    owner_.Paint(painter, region);
  }
  store_.endPaint();
  store_.flush(region);
}

void PictureWindow::exposeEvent(QExposeEvent*) { PutOnScreen(QRect(QPoint(0, 0), size())); }

void PictureWindow::mousePressEvent(QMouseEvent* event) {
  owner_.setFocus(Qt::MouseFocusReason);
  emit owner_.pressed(event->position());
}

void PictureWindow::mouseMoveEvent(QMouseEvent* event) { emit owner_.moved(event->position()); }

void PictureWindow::mouseReleaseEvent(QMouseEvent* event) {
  emit owner_.released(event->position());
}

}  // namespace elastica
