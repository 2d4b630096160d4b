// Picture1: the drawing surface of both windows. A frame is drawn on it as a
// list of shapes; it owns the retained image (a RetainedPicture at the
// screen's device pixel ratio, drawn in the palette's foreground colour with
// a 1-pixel pen and no fill) and puts it on the screen itself: each frame
// asks for a repaint of the areas of the shapes that moved, and nothing when
// none did, and painting copies those from the image, with the notice over
// it.
#pragma once

#include <QKeyEvent>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "desktop/retained_picture.h"
#include "session/keyboard_pointer.h"
#include "view/frame_shapes.h"

namespace elastica {

// The picture's key for a key event, if it is one: no modifier but Shift
// (big steps) or the keypad's; `big` says whether Shift was held.
std::optional<PictureKey> PictureKeyOf(const QKeyEvent& event);
// Whether a picture key is the session's (time, and the energy view),
// which the window takes from any of its controls but a text box.
inline bool IsSessionKey(PictureKey key) { return key >= PictureKey::Pause; }
// Whether a key held down is taken once, not at the keyboard's rate: its
// repeats would take hold and let go, or pause and play, by turns.
inline bool TakenOnce(PictureKey key) {
  return key == PictureKey::Press || key == PictureKey::Pause || key == PictureKey::Energy ||
         key == PictureKey::Stopwatch;
}

class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  // The picture's own size in its pixels, and the scale it is shown at:
  // the widget is that size scaled, the shapes, the marks and the notice
  // are drawn at the scale, and the pointer is given back in the picture's
  // pixels. A scale whose denominator is a power of two gives the pointer
  // back exactly: at the place of the picture's pixel N, N.
  void SetPicture(QSize pixels, qreal scale);
  qreal scale() const { return scale_; }

  // Shows a frame's shapes, at the picture's size and density as they are
  // now: what changed goes to the screen, with the notice (a one-line
  // message over the picture; empty for none).
  void ShowFrame(const std::vector<Shape>& shapes, const QString& notice);

  const QString& notice() const { return notice_; }
  // Where the keyboard's pointer is, marked over the picture while the
  // picture has the keyboard's focus; none for no mark.
  void SetKeyboardCross(std::optional<QPointF> at);
  // Whether the focus and the mark show: the picture has the keyboard's
  // focus, reached by the keyboard or used with it.
  bool ShowsKeyboardFocus() const { return keyboardFocus_; }
  const std::optional<QPointF>& KeyboardCross() const { return mark_; }
  // Where the mass held is, ringed over the picture; none for no ring.
  void SetHeldRing(std::optional<QPointF> at);
  // What the ring covers, in the widget's pixels; empty for none.
  QRect HeldRingArea() const;
  // The retained image, in device pixels.
  const QImage& image() const { return picture_.image(); }

 signals:
  // The pointer on the picture, in its pixels; any button counts.
  void pressed(QPointF position);
  void moved(QPointF position);
  void released(QPointF position);
  // A key for the picture itself: 1 to 4, an arrow (big with Shift), Space
  // or Enter.
  void keyed(elastica::PictureKey key, bool big);
  // The menu key or Shift+F10 on the picture, at `at` on the screen. A
  // right click is a press like any other button's, as it always was.
  void menuAsked(QPoint at);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The area a mark at `at` covers.
  QRect MarkArea(QPointF at) const;
  QRect HeldArea(QPointF at) const;
  // An area of the picture's pixels, in the widget's.
  QRect InWidget(const QRect& area) const;
  void ShowKeyboardFocus(bool shown);

  RetainedPicture picture_;
  QSize pixels_;
  qreal scale_ = 1.0;
  QFont baseFont_;
  QString notice_;
  std::optional<QPointF> mark_;
  std::optional<QPointF> held_;
  bool keyboardFocus_ = false;
};

}  // namespace elastica
