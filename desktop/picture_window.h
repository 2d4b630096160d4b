// The picture's own window on the screen, inside the picture's widget. Each
// frame's changed area goes from the retained image to the screen at once,
// without the round through the widget repaint (its posted event, its
// region bookkeeping and a painter set up for a widget), which cost more
// than the frame itself.
#pragma once

#include <QBackingStore>
#include <QRect>
#include <QWindow>

namespace elastica {

class PictureBox;

class PictureWindow final : public QWindow {
 public:
  explicit PictureWindow(PictureBox& owner);

  // Puts the area (the picture's device-independent pixels) on the screen now.
  void PutOnScreen(const QRect& area);

 protected:
  void exposeEvent(QExposeEvent* event) override;
  // The pointer goes to the picture's signals; a window has moves with or
  // without a button held.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  PictureBox& owner_;
  QBackingStore store_;
};

}  // namespace elastica
