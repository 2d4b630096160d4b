#include "desktop/picture_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace elastica {

namespace {

// The notice's baseline, pixels from the top: centred across the picture,
// clear of the scenes' starting places at the top left and in the middle.
constexpr int kNoticeBaseline = 30;
// The keyboard's pointer: a cross this many pixels from its centre each way.
constexpr int kMarkReach = 6;

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Picture1"));
  setFocusPolicy(Qt::StrongFocus);
  // Moves reach the program with or without a button held.
  setMouseTracking(true);
  // Painting covers every pixel from the image: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::ShowFrame(const std::vector<Shape>& shapes, const QString& notice) {
  // Follows the window onto a screen of another density, and a new palette.
  picture_.Reset(size(), devicePixelRatioF(), palette().color(backgroundRole()),
                 palette().color(foregroundRole()));
  const std::vector<QRect>& painted = picture_.Show(shapes);
  if (notice != notice_) {
    notice_ = notice;
    update();
    return;
  }
  for (const QRect& area : painted) update(area);
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (picture_.image().isNull()) {
    painter.fillRect(event->rect(), palette().color(backgroundRole()));  // before the first frame
    return;
  }
  const qreal dpr = picture_.devicePixelRatio();
  for (const QRect& area : event->region()) {
    const QRectF source(area.x() * dpr, area.y() * dpr, area.width() * dpr, area.height() * dpr);
    painter.drawImage(QRectF(area), picture_.image(), source);
  }
  if (keyboardFocus_) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (mark_) {
      painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
      const QPointF c = *mark_;
      painter.drawLine(c - QPointF(kMarkReach, 0), c + QPointF(kMarkReach, 0));
      painter.drawLine(c - QPointF(0, kMarkReach), c + QPointF(0, kMarkReach));
    }
  }
  if (!notice_.isEmpty()) {
    painter.setPen(palette().color(foregroundRole()));
    const int width = fontMetrics().horizontalAdvance(notice_);
    painter.drawText((this->width() - width) / 2, kNoticeBaseline, notice_);
  }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  ShowKeyboardFocus(false);
  emit pressed(event->position());
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
  const bool big = (event->modifiers() & Qt::ShiftModifier) != 0;
  std::optional<PictureKey> key;
  switch (event->key()) {
    case Qt::Key_1:
      key = PictureKey::Mass1;
      break;
    case Qt::Key_2:
      key = PictureKey::Mass2;
      break;
    case Qt::Key_3:
      key = PictureKey::Mass3;
      break;
    case Qt::Key_4:
      key = PictureKey::Mass4;
      break;
    case Qt::Key_Left:
      key = PictureKey::Left;
      break;
    case Qt::Key_Right:
      key = PictureKey::Right;
      break;
    case Qt::Key_Up:
      key = PictureKey::Up;
      break;
    case Qt::Key_Down:
      key = PictureKey::Down;
      break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      key = PictureKey::Press;
      break;
    default:
      break;
  }
  // Ctrl+R and the other shortcuts are the window's.
  if (!key || (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  ShowKeyboardFocus(true);
  emit keyed(*key, big);
}

void PictureBox::focusInEvent(QFocusEvent* event) {
  // Reached by the keyboard: the focus shows, as a focus ring would.
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
    ShowKeyboardFocus(true);
  }
  QWidget::focusInEvent(event);
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
  ShowKeyboardFocus(false);
  QWidget::focusOutEvent(event);
}

void PictureBox::ShowKeyboardFocus(bool shown) {
  if (shown == keyboardFocus_) return;
  keyboardFocus_ = shown;
  update();
}

QRect PictureBox::MarkArea(QPointF at) {
  const int reach = kMarkReach + 2;
  return {int(at.x()) - reach, int(at.y()) - reach, 2 * reach + 1, 2 * reach + 1};
}

void PictureBox::SetKeyboardMark(std::optional<QPointF> at) {
  if (at == mark_) return;
  if (keyboardFocus_ && mark_) update(MarkArea(*mark_));
  mark_ = at;
  if (keyboardFocus_ && mark_) update(MarkArea(*mark_));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) { emit moved(event->position()); }

void PictureBox::mouseReleaseEvent(QMouseEvent* event) { emit released(event->position()); }

}  // namespace elastica
