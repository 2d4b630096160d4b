#include "wobble/box_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "desktop/display.h"

namespace elastica {

namespace {

// Geometry in twips, as laid out for 96 dots per inch.
struct Place {
  int left, top, width, height;
};

constexpr int kClientWidth = 10830, kClientHeight = 7950;
constexpr Place kPicture{120, 120, 10620, 7740};
constexpr Place kOptionsButton{9600, 7440, 975, 255};
constexpr Place kFrame{8040, 5040, 2535, 2415};
constexpr Place kSetButton{480, 1920, 1575, 255};
constexpr int kRowTop = 240, kRowStep = 240;
constexpr int kLabelLeft = 120, kLabelWidth = 1095, kLabelHeight = 255;
constexpr int kBoxLeft = 840, kBoxWidth = 1575, kBoxHeight = 285;
// Small enough that every caption and text fits its control.
constexpr int kFontPixels = 10;

void Put(QWidget* widget, const Place& p) {
  widget->setGeometry(PixelsFromTwips(p.left), PixelsFromTwips(p.top), PixelsFromTwips(p.width),
                      PixelsFromTwips(p.height));
}

const QString kUndoneNotice =
    QStringLiteral("The motion ran out of range. Change the options and click Set.");

}  // namespace

BoxWindow::BoxWindow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Elastica 1"));
  resize(PixelsFromTwips(kClientWidth), PixelsFromTwips(kClientHeight));

  picture_ = new PictureBox(this);
  Put(picture_, kPicture);

  // Keyboard focus moves through the controls in the order they are made.
  QWidget* lastInFocusOrder = picture_;
  auto inFocusOrder = [&](QWidget* next) {
    setTabOrder(lastInFocusOrder, next);
    lastInFocusOrder = next;
  };

  auto* options = new QPushButton(QStringLiteral("Options"), picture_);
  options->setObjectName(QStringLiteral("Command1"));
  Put(options, kOptionsButton);
  inFocusOrder(options);

  auto* frame = new QGroupBox(QStringLiteral("Options"), picture_);
  frame->setObjectName(QStringLiteral("Frame1"));
  Put(frame, kFrame);
  // The panel hides what is drawn beneath it, and presses and moves on it
  // belong to it and never reach the picture.
  frame->setAutoFillBackground(true);
  frame->setAttribute(Qt::WA_NoMousePropagation);
  options->setAttribute(Qt::WA_NoMousePropagation);
  // Native windows of their own, or the picture's window would cover them.
  for (QWidget* onPicture : {static_cast<QWidget*>(options), static_cast<QWidget*>(frame)}) {
    onPicture->setAttribute(Qt::WA_DontCreateNativeAncestors);
    onPicture->setAttribute(Qt::WA_NativeWindow);
  }
  // The controls' geometry is given; their font is sized to fit it. The
  // picture keeps the default font for its notice.
  QFont small = font();
  small.setPixelSize(kFontPixels);
  options->setFont(small);
  frame->setFont(small);

  for (int i = 0; i < kOptionBoxes; ++i) {
    const int top = kRowTop + kRowStep * i;
    auto* label = new QLabel(QString::fromUtf8(kOptionLabels[std::size_t(i)].data(),
                                               qsizetype(kOptionLabels[std::size_t(i)].size())),
                             frame);
    // One control array: every label is "Label1", told apart by its index.
    label->setObjectName(QStringLiteral("Label1"));
    label->setProperty("index", i);
    Put(label, {kLabelLeft, top, kLabelWidth, kLabelHeight});
  }
  for (int i = 0; i < kOptionBoxes; ++i) {
    const int top = kRowTop + kRowStep * i;
    auto* box = new QLineEdit(QString::fromStdString(program_.OptionText(i)), frame);
    box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
    Put(box, {kBoxLeft, top, kBoxWidth, kBoxHeight});
    connect(box, &QLineEdit::textChanged, this,
            [this, i](const QString& t) { program_.SetOptionText(i, t.toStdString()); });
    inFocusOrder(box);
    boxes_[std::size_t(i)] = box;
  }
  auto* set = new QPushButton(QStringLiteral("Set"), frame);
  set->setObjectName(QStringLiteral("Command2"));
  Put(set, kSetButton);
  inFocusOrder(set);
  frame->hide();

  connect(options, &QPushButton::clicked, this,
          [frame] { frame->setVisible(!frame->isVisible()); });
  connect(set, &QPushButton::clicked, this, [this] { program_.ApplyOptions(); });
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this), &QShortcut::activated, this,
          &BoxWindow::Restart);
  ForwardPointer(picture_, program_);

  timer_ = new TickTimer(this);
  connect(timer_, &TickTimer::tick, this, &BoxWindow::Tick);

  // The load: defaults and the square, before the first tick.
  program_.Load();
  picture_->SetBackground([this](DrawSurface& surface) { program_.DrawWalls(surface); });
}

void BoxWindow::StartTicking() { timer_->Start(); }

void BoxWindow::Restart() {
  program_.Restart();
  for (int i = 0; i < kOptionBoxes; ++i) {
    boxes_[std::size_t(i)]->setText(QString::fromStdString(program_.OptionText(i)));
  }
}

void BoxWindow::Tick() {
  program_.Tick(*picture_, WallDrawing::InBackground);
  picture_->Present();
  picture_->SetNotice(program_.StepUndone() ? kUndoneNotice : QString());
}

}  // namespace elastica
