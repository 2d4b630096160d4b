// Picture1: the drawing surface of both windows. It keeps its picture in a
// retained off-screen image at the screen's device pixel ratio, draws in the
// palette's foreground colour with a 1-pixel pen and no fill, and shows the
// image through a window of its own that fills it (PictureWindow); controls
// placed on the picture must be native widgets to stay above that window.
#pragma once

#include <QPointF>
#include <QString>
#include <QWidget>
#include <functional>

#include "desktop/picture_window.h"
#include "desktop/raster_surface.h"
#include "view/draw_surface.h"

namespace elastica {

class PictureBox : public QWidget, public DrawSurface {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  // What draw puts on the surface is laid down by every Clear: for the parts
  // of the picture that never move.
  void SetBackground(std::function<void(DrawSurface&)> draw);

  void Clear() override;
  void Circle(float x, float y, float radius) override;
  void Line(float x1, float y1, float x2, float y2) override;

  // Ends the frame drawn since the last Clear and puts what changed on the screen.
  void Present();

  // A one-line message shown over the picture; empty for none.
  void SetNotice(const QString& notice);
  const QString& notice() const { return notice_; }

  // The retained image, in device pixels.
  const QImage& image() const { return surface_.image(); }

  // The window that puts the picture on the screen.
  QWindow* screenWindow() const { return window_; }

  // Paints the area (device-independent pixels) of what the picture's window
  // shows: the image, and the notice over it.
  void Paint(QPainter& painter, const QRect& area) const;

 signals:
  // The pointer on the picture's window, in the picture's pixels.
  void pressed(QPointF position);
  void moved(QPointF position);
  void released(QPointF position);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void MatchScreen();

  RasterSurface surface_;
  PictureWindow* window_;
  QWidget* container_;
  QString notice_;
};

// Hands the picture's pointer events to a program object's Press, Move and
// Release, with the position as floats; any button counts.
template <typename Program>
void ForwardPointer(PictureBox* picture, Program& program) {
  QObject::connect(picture, &PictureBox::pressed, picture,
                   [&program](QPointF p) { program.Press(float(p.x()), float(p.y())); });
  QObject::connect(picture, &PictureBox::moved, picture,
                   [&program](QPointF p) { program.Move(float(p.x()), float(p.y())); });
  QObject::connect(picture, &PictureBox::released, picture,
                   [&program](QPointF) { program.Release(); });
}

}  // namespace elastica
