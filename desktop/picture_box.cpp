#include "desktop/picture_box.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <iterator>
#include <utility>

#include "view/whole_pixel.h"

namespace elastica {

namespace {

// The notice's baseline, pixels from the top: centred across the picture,
// clear of the scenes' starting places at the top left and in the middle.
constexpr int kNoticeBaseline = 30;
// The keyboard's pointer: a cross this many pixels from its centre each way.
constexpr int kMarkReach = 6;
// The mass held: a ring this far from its centre, clear of the mass's own
// circle, and its pen's width.
constexpr qreal kHeldRing = 14;
constexpr qreal kHeldPen = 2;
// The picture's own keys: 1 to 4 go to a mass, the arrows move, Space or
// Enter takes hold and lets go.
constexpr std::pair<int, PictureKey> kPictureKeys[] = {
    {Qt::Key_1, PictureKey::Mass1},
    {Qt::Key_2, PictureKey::Mass2},
    {Qt::Key_3, PictureKey::Mass3},
    {Qt::Key_4, PictureKey::Mass4},
    {Qt::Key_Left, PictureKey::Left},
    {Qt::Key_Right, PictureKey::Right},
    {Qt::Key_Up, PictureKey::Up},
    {Qt::Key_Down, PictureKey::Down},
    {Qt::Key_Space, PictureKey::Press},
    {Qt::Key_Return, PictureKey::Press},
    {Qt::Key_Enter, PictureKey::Press},
    {Qt::Key_P, PictureKey::Pause},
    // Time: one tick on and back (held, at the keyboard's rate), the
    // speed, the timeline's first and last ticks.
    {Qt::Key_Period, PictureKey::StepForward},
    {Qt::Key_Comma, PictureKey::StepBack},
    {Qt::Key_Less, PictureKey::Slower},
    {Qt::Key_Greater, PictureKey::Faster},
    {Qt::Key_Home, PictureKey::First},
    {Qt::Key_End, PictureKey::Last},
    {Qt::Key_E, PictureKey::Energy},
    // The moments before and after, and the stopwatch.
    {Qt::Key_BracketLeft, PictureKey::PreviousMoment},
    {Qt::Key_BracketRight, PictureKey::NextMoment},
    {Qt::Key_S, PictureKey::Stopwatch},
    // What is shown over the scene.
    {Qt::Key_L, PictureKey::Names},
    {Qt::Key_T, PictureKey::Trails},
    {Qt::Key_A, PictureKey::Arrows},
};

}  // namespace

std::optional<PictureKey> PictureKeyOf(const QKeyEvent& event) {
  // Ctrl+R and the other shortcuts are the window's.
  if ((event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != 0) return std::nullopt;
  const auto* found =
      std::find_if(std::begin(kPictureKeys), std::end(kPictureKeys),
                   [&event](const auto& entry) { return entry.first == event.key(); });
  if (found == std::end(kPictureKeys)) return std::nullopt;
  return found->second;
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Picture1"));
  setFocusPolicy(Qt::StrongFocus);
  // Moves reach the program with or without a button held.
  setMouseTracking(true);
  // Painting covers every pixel from the image: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  baseFont_ = font();
}

void PictureBox::SetPicture(QSize pixels, qreal scale) {
  pixels_ = pixels;
  scale_ = scale;
  resize((QSizeF(pixels_) * scale_).toSize());
  // The marks are drawn at the scale too, and so is the notice, but never
  // smaller than designed, so that it stays readable.
  const qreal text = std::max<qreal>(scale_, 1);
  QFont font = baseFont_;
  if (baseFont_.pointSizeF() > 0) {
    font.setPointSizeF(baseFont_.pointSizeF() * text);
  } else {
    font.setPixelSize(int(baseFont_.pixelSize() * text));
  }
  setFont(font);
  update();
}

QRect PictureBox::InWidget(const QRect& area) const {
  if (scale_ == 1.0) return area;
  // Outwards, so that a scale between whole numbers still covers every
  // pixel the area touches.
  return QRectF(QPointF(area.topLeft()) * scale_, QSizeF(area.size()) * scale_)
      .toAlignedRect()
      .adjusted(-1, -1, 1, 1);
}

void PictureBox::ShowFrame(const std::vector<Shape>& shapes, const QString& notice) {
  // Follows the window onto a screen of another density, and a new palette;
  // the image has the widget's device pixels, the picture's own pixels
  // scaled.
  picture_.Reset(pixels_, devicePixelRatioF() * scale_, palette().color(backgroundRole()),
                 palette().color(foregroundRole()));
  const std::vector<QRect>& painted = picture_.Show(shapes);
  if (notice != notice_) {
    notice_ = notice;
    update();
    return;
  }
  for (const QRect& area : painted) update(InWidget(area));
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (picture_.image().isNull()) {
    painter.fillRect(event->rect(), palette().color(backgroundRole()));  // before the first frame
    return;
  }
  // The image's pixels for one of the widget's.
  const qreal dpr = picture_.devicePixelRatio() / scale_;
  for (const QRect& area : event->region()) {
    const QRectF source(area.x() * dpr, area.y() * dpr, area.width() * dpr, area.height() * dpr);
    painter.drawImage(QRectF(area), picture_.image(), source);
  }
  if (keyboardFocus_) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (mark_) {
      painter.setPen(QPen(palette().color(QPalette::Highlight), 2 * scale_));
      const QPointF c = *mark_ * scale_;
      const qreal reach = kMarkReach * scale_;
      painter.drawLine(c - QPointF(reach, 0), c + QPointF(reach, 0));
      painter.drawLine(c - QPointF(0, reach), c + QPointF(0, reach));
    }
  }
  if (held_) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), kHeldPen * scale_));
    painter.drawEllipse(*held_ * scale_, kHeldRing * scale_, kHeldRing * scale_);
    painter.setRenderHint(QPainter::Antialiasing, false);
  }
  if (!notice_.isEmpty()) {
    painter.setPen(palette().color(foregroundRole()));
    const int width = fontMetrics().horizontalAdvance(notice_);
    const int baseline = int(kNoticeBaseline * scale_);
    if (width <= this->width()) {
      painter.drawText((this->width() - width) / 2, baseline, notice_);
    } else {
      // Too long for a small picture: in lines, from the same top.
      const int top = baseline - fontMetrics().ascent();
      painter.drawText(QRect(0, top, this->width(), height() - top),
                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, notice_);
    }
  }
}

void PictureBox::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() == QContextMenuEvent::Mouse) return;
  emit menuAsked(mapToGlobal(event->pos()));
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  ShowKeyboardFocus(false);
  emit pressed(event->position() / scale_);
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
  // A key that a control over the picture did not take (Return in a box,
  // which presses Set) comes here too, but is that control's, not the
  // picture's: the focus, and so the one mark, stays there.
  if (!hasFocus()) {
    QWidget::keyPressEvent(event);
    return;
  }
  const std::optional<PictureKey> key = PictureKeyOf(*event);
  if (!key) {
    QWidget::keyPressEvent(event);
    return;
  }
  ShowKeyboardFocus(true);
  if (TakenOnce(*key) && event->isAutoRepeat()) return;
  emit keyed(*key, (event->modifiers() & Qt::ShiftModifier) != 0);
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

QRect PictureBox::MarkArea(QPointF at) const {
  const int reach = kMarkReach + 2;
  return InWidget(
      {WholePixel(at.x()) - reach, WholePixel(at.y()) - reach, 2 * reach + 1, 2 * reach + 1});
}

QRect PictureBox::HeldArea(QPointF at) const {
  const int reach = int(kHeldRing + kHeldPen) + 2;
  return InWidget(
      {WholePixel(at.x()) - reach, WholePixel(at.y()) - reach, 2 * reach + 1, 2 * reach + 1});
}

QRect PictureBox::HeldRingArea() const { return held_ ? HeldArea(*held_) : QRect(); }

void PictureBox::SetHeldRing(std::optional<QPointF> at) {
  if (at == held_) return;
  if (held_) update(HeldArea(*held_));
  held_ = at;
  if (held_) update(HeldArea(*held_));
}

void PictureBox::SetKeyboardCross(std::optional<QPointF> at) {
  if (at == mark_) return;
  if (keyboardFocus_ && mark_) update(MarkArea(*mark_));
  mark_ = at;
  if (keyboardFocus_ && mark_) update(MarkArea(*mark_));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) { emit moved(event->position() / scale_); }

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  emit released(event->position() / scale_);
}

}  // namespace elastica
