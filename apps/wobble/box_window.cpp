#include "apps/wobble/box_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "desktop/accessible_roles.h"
#include "desktop/display.h"
#include "wobble/box_options.h"

namespace elastica {

namespace {

// Geometry in twips, as laid out for 96 dots per inch.
struct Place {
  int left, top, width, height;
};

constexpr int kClientWidth = 10830, kClientHeight = 7950;
constexpr Place kOptionsButton{.left = 9600, .top = 7440, .width = 975, .height = 255};
constexpr Place kFrame{.left = 8040, .top = 5040, .width = 2535, .height = 2415};
constexpr Place kSetButton{.left = 480, .top = 1920, .width = 1575, .height = 255};
constexpr int kRowTop = 240, kRowStep = 240;
constexpr int kLabelLeft = 120, kLabelWidth = 1095, kLabelHeight = 255;
constexpr int kBoxLeft = 840, kBoxWidth = 1575, kBoxHeight = 285;
// Small enough that every caption and text fits its control.
constexpr int kFontPixels = 10;

// Where a control's designed place is kept on it, twips.
constexpr char kTwipsProperty[] = "twips";

// Puts the control at its place, at the scale the picture is shown at.
void PutScaled(QWidget* widget, const QRect& twips, qreal scale) {
  const QRectF pixels(PixelsFromTwips(twips.left()), PixelsFromTwips(twips.top()),
                      PixelsFromTwips(twips.width()), PixelsFromTwips(twips.height()));
  widget->setGeometry(QRectF(pixels.topLeft() * scale, pixels.size() * scale).toRect());
}

// A control on the picture at a scale of its own, larger than the
// picture's: as far from the picture's bottom-right corner as designed, at
// its own scale.
// `designed` is the picture's size in pixels as designed, `picture` as shown.
void PutFromCorner(QWidget* widget, const QRect& twips, QSizeF designed, QSize picture,
                   qreal scale) {
  const QSizeF size(PixelsFromTwips(twips.width()) * scale,
                    PixelsFromTwips(twips.height()) * scale);
  const QPointF gap(
      (designed.width() - PixelsFromTwips(twips.left()) - PixelsFromTwips(twips.width())) * scale,
      (designed.height() - PixelsFromTwips(twips.top()) - PixelsFromTwips(twips.height())) * scale);
  const QPointF bottomRight = QPointF(picture.width(), picture.height()) - gap;
  widget->setGeometry(QRectF(bottomRight - QPointF(size.width(), size.height()), size).toRect());
}

void Put(QWidget* widget, const Place& p) {
  const QRect twips(p.left, p.top, p.width, p.height);
  widget->setProperty(kTwipsProperty, twips);
  PutScaled(widget, twips, 1);
}

// The controls' geometry is given; their font is sized to fit it. The
// picture keeps the default font for its notice.
void UseSmallFont(QWidget* widget, qreal scale = 1) {
  QFont small = widget->font();
  small.setPixelSize(std::max(1, int(std::lround(kFontPixels * scale))));
  widget->setFont(small);
}

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Return and Enter press a focused button, as Space does.
class ReturnPresses final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        static_cast<QAbstractButton*>(watched)->click();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

void PressOnReturn(QAbstractButton* button) {
  button->installEventFilter(new ReturnPresses(button));
}

}  // namespace

BoxWindow::BoxWindow() : SceneWindow(Scene::Box, kClientWidth, kClientHeight) {
  // Keyboard focus moves through the controls in the order they are made.
  QPushButton* options = MakeOptionsButton();
  options_ = options;
  setTabOrder(picture(), options);
  panel_ = MakeOptionsPanel(options);
  // A screen reader hears the panel open and close.
  options->setProperty(kControlsProperty, QVariant::fromValue<QWidget*>(panel_));
  connect(options, &QPushButton::clicked, this, [this, options] {
    panel_->setVisible(!panel_->isVisible());
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(options, changed);
    QAccessible::updateAccessibility(&event);
    // The toolkit passes no change of that state on to a screen reader.
    Announce(panel_->isVisible() ? QStringLiteral("Options open.")
                                 : QStringLiteral("Options closed."));
  });
}

void BoxWindow::OnScaled(qreal scale) {
  // The controls over the picture never shrink below their designed size,
  // so that their words stay readable: in a smaller picture they keep to
  // its bottom-right corner.
  const qreal controls = std::max<qreal>(scale, 1);
  for (QWidget* control : picture()->findChildren<QWidget*>()) {
    const QVariant twips = control->property(kTwipsProperty);
    if (!twips.isValid()) continue;
    if (controls == scale) {
      PutScaled(control, twips.toRect(), scale);
    } else if (control->parentWidget() == picture()) {
      PutFromCorner(control, twips.toRect(), QSizeF(picture()->size()) / scale, picture()->size(),
                    controls);
    } else {
      PutScaled(control, twips.toRect(), controls);
    }
  }
  // The panel's controls take its font.
  UseSmallFont(options_, controls);
  UseSmallFont(panel_, controls);
  // What Set read the texts as, laid again at the boxes' new size.
  for (int i = 0; i < kOptionBoxes; ++i) {
    boxes_.at(std::size_t(i))->setAccessibleDescription({});
    ShowReadAs(i);
  }
}

const OptionTexts& BoxWindow::texts() const {
  const OptionTexts* texts = program().optionTexts();
  if (texts == nullptr) std::abort();  // this window shows wobble alone
  return *texts;
}

QPushButton* BoxWindow::MakeOptionsButton() {
  auto* options = new QPushButton(QStringLiteral("Options"), picture());
  options->setObjectName(QStringLiteral("Command1"));
  Put(options, kOptionsButton);
  UseSmallFont(options);
  // Presses on the controls belong to them and never reach the picture.
  options->setAttribute(Qt::WA_NoMousePropagation);
  PressOnReturn(options);
  return options;
}

QGroupBox* BoxWindow::MakeOptionsPanel(QWidget* focusBefore) {
  auto* frame = new QGroupBox(QStringLiteral("Options"), picture());
  frame->setObjectName(QStringLiteral("Frame1"));
  Put(frame, kFrame);
  UseSmallFont(frame);
  // The panel hides what is drawn beneath it.
  frame->setAutoFillBackground(true);
  frame->setAttribute(Qt::WA_NoMousePropagation);

  std::array<QLabel*, kOptionBoxes> labels{};
  for (int i = 0; i < kOptionBoxes; ++i) {
    auto* label = new QLabel(FromView(kOptionLabels[std::size_t(i)]), frame);
    // One control array: every label is "Label1", told apart by its index.
    label->setObjectName(QStringLiteral("Label1"));
    label->setProperty("index", i);
    Put(label, {kLabelLeft, kRowTop + kRowStep * i, kLabelWidth, kLabelHeight});
    labels[std::size_t(i)] = label;
  }
  auto* set = new QPushButton(QStringLiteral("Set"), frame);
  set_ = set;
  QWidget* lastInFocusOrder = focusBefore;
  for (int i = 0; i < kOptionBoxes; ++i) {
    auto* box = new QLineEdit(QString::fromStdString(texts().OptionText(i)), frame);
    box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
    Put(box, {kBoxLeft, kRowTop + kRowStep * i, kBoxWidth, kBoxHeight});
    // What a screen reader says for the box: its label, without the colon.
    labels[std::size_t(i)]->setBuddy(box);
    QString name = labels[std::size_t(i)]->text();
    name.chop(1);
    box->setAccessibleName(name);
    // Its default and where the square holds together: a screen reader
    // hears it as the box's description while Set has read it whole.
    box->setToolTip(QString::fromStdString(OptionHelp(i)));
    // Return in a box applies the panel, as a dialog's default button would.
    connect(box, &QLineEdit::returnPressed, set, &QPushButton::click);
    connect(box, &QLineEdit::textChanged, this, [this, i](const QString& t) {
      const std::string text = t.toStdString();
      TakeFromUser(TypeCommand(i, text));
    });
    boxes_[std::size_t(i)] = box;
    setTabOrder(lastInFocusOrder, box);
    lastInFocusOrder = box;
  }
  set->setObjectName(QStringLiteral("Command2"));
  Put(set, kSetButton);
  connect(set, &QPushButton::clicked, this, [this] { TakeFromUser(SetCommand()); });
  PressOnReturn(set);
  setTabOrder(lastInFocusOrder, set);
  frame->hide();
  return frame;
}

void BoxWindow::OnLoad() {
  // A replay's texts are the only ones typed while it plays; paused, a
  // text typed takes it over.
  for (QLineEdit* box : boxes_) box->setReadOnly(ReplayPlays());
  SceneWindow::OnLoad();
}

void BoxWindow::OnTicked(const Session::Changes& changes) {
  if (changes.status || changes.time) {
    for (QLineEdit* box : boxes_) box->setReadOnly(ReplayPlays());
  }
  if (!changes.texts) return;
  bool shown = false;
  for (int i = 0; i < kOptionBoxes; ++i) {
    shown = ShowText(i) || shown;
    ShowReadAs(i);
  }
  // While a replay plays, no one else types: a text shown is the replay's.
  if (shown && Replaying()) panel_->show();
}

void BoxWindow::OnTaken(const Command& command) {
  if (command.op != Op::Restart) return;
  for (int i = 0; i < kOptionBoxes; ++i) {
    ShowText(i);
    ShowReadAs(i);
  }
}

void BoxWindow::ShowReadAs(int box) {
  QLineEdit* edit = boxes_.at(std::size_t(box));
  QLabel*& label = readAs_.at(std::size_t(box));
  const QString words = QString::fromStdString(session().ReadAs(box));
  if (words == edit->accessibleDescription()) return;
  // There only while it says something: a screen reader hears it as the
  // box's description, and meets no empty label in the panel.
  delete label;
  label = nullptr;
  int width = 0;
  if (!words.isEmpty()) {
    // Inside the box's right end, in the colour of a placeholder: the
    // panel's layout has no room beside it.
    label = new QLabel(words, edit);
    label->setObjectName(QStringLiteral("ReadAs%1").arg(box + 1));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setForegroundRole(QPalette::PlaceholderText);
    width = label->sizeHint().width() + 4;
    label->setGeometry(edit->width() - width, 0, width, edit->height());
    label->show();
  }
  // The text stops short of it, and a screen reader hears it with the box.
  edit->setTextMargins(0, 0, width, 0);
  const QString help = QString::fromStdString(OptionHelp(box));
  edit->setToolTip(words.isEmpty() ? help : words + QStringLiteral(". ") + help);
  edit->setAccessibleDescription(words);
}

bool BoxWindow::ShowText(int box) {
  QLineEdit* edit = boxes_.at(std::size_t(box));
  const QString text = QString::fromStdString(texts().OptionText(box));
  if (edit->text() == text) return false;
  // The program has the text already: it is shown, not typed again.
  const QSignalBlocker quiet(edit);
  edit->setText(text);
  return true;
}

}  // namespace elastica
