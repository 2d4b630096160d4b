#include "chain/chain_window.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QShortcut>
#include <QWindow>

#include "desktop/display.h"

namespace elastica {

namespace {

constexpr int kClientWidth = 10845, kClientHeight = 7980;  // twips
constexpr int kPictureLeft = 120, kPictureTop = 120, kPictureWidth = 10620, kPictureHeight = 7740;
// How long the load waits for the windowing system to place the new window,
// so that its placement is not taken for a movement.
constexpr int kPlacementWaitMs = 1000;

const QString kUndoneNotice = QStringLiteral("The motion ran out of range.");

}  // namespace

ChainWindow::ChainWindow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Elastica 1"));
  resize(PixelsFromTwips(kClientWidth), PixelsFromTwips(kClientHeight));

  picture_ = new PictureBox(this);
  picture_->setGeometry(PixelsFromTwips(kPictureLeft), PixelsFromTwips(kPictureTop),
                        PixelsFromTwips(kPictureWidth), PixelsFromTwips(kPictureHeight));
  ForwardPointer(picture_, program_);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this), &QShortcut::activated, this,
          &ChainWindow::Restart);

  timer_ = new TickTimer(this);
  connect(timer_, &TickTimer::tick, this, &ChainWindow::Tick);
}

float ChainWindow::LeftTwips() const { return float(pos().x() * kTwipsPerPixel); }

float ChainWindow::TopTwips() const { return float(pos().y() * kTwipsPerPixel); }

void ChainWindow::Load() {
  show();
  // The position reads true only once the window is on the screen.
  QDeadlineTimer deadline(kPlacementWaitMs);
  while (windowHandle() != nullptr && !windowHandle()->isExposed() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  program_.Load(LeftTwips(), TopTwips());
}

void ChainWindow::StartTicking() { timer_->Start(); }

void ChainWindow::Restart() { program_.Restart(LeftTwips(), TopTwips()); }

void ChainWindow::Tick() {
  program_.Tick(*picture_, LeftTwips(), TopTwips());
  picture_->Present();
  picture_->SetNotice(program_.StepUndone() ? kUndoneNotice : QString());
}

}  // namespace elastica
