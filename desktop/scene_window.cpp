#include "desktop/scene_window.h"

#include <QShortcut>

#include "desktop/display.h"

namespace elastica {

namespace {

// Picture1's place in both windows, twips.
constexpr int kPictureLeft = 120, kPictureTop = 120, kPictureWidth = 10620, kPictureHeight = 7740;

}  // namespace

SceneWindow::SceneWindow(int clientWidth, int clientHeight, QString undoneNotice)
    : picture_(new PictureBox(this)),
      timer_(new TickTimer(this)),
      undoneNotice_(std::move(undoneNotice)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Elastica 1"));
  resize(PixelsFromTwips(clientWidth), PixelsFromTwips(clientHeight));
  picture_->setGeometry(PixelsFromTwips(kPictureLeft), PixelsFromTwips(kPictureTop),
                        PixelsFromTwips(kPictureWidth), PixelsFromTwips(kPictureHeight));
  connect(timer_, &TickTimer::tick, this, &SceneWindow::Tick);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this), &QShortcut::activated, this,
          [this] { Restart(); });
}

void SceneWindow::StartTicking() { timer_->Start(); }

void SceneWindow::Tick() {
  DrawSurface& frame = picture_->BeginFrame();
  TickProgram(frame);
  picture_->ShowFrame(StepUndone() ? undoneNotice_ : QString());
}

}  // namespace elastica
