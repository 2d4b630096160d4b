#include "desktop/scene_window.h"

#include <QShortcut>

#include "desktop/display.h"

namespace elastica {

namespace {

// Picture1's place in both windows, twips.
constexpr int kPictureLeft = 120, kPictureTop = 120, kPictureWidth = 10620, kPictureHeight = 7740;
// How long the notice of a replay that parted from its recording stays: 5 s.
constexpr int kReplayNoticeTicks = 320;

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
          [this] {
            if (!Replaying()) RestartByUser();
          });

  // The pointer on the picture, as floats; any button counts. A replay's
  // pointer stands in for the user's until it ends.
  connect(picture_, &PictureBox::pressed, this, [this](QPointF p) {
    if (Replaying()) return;
    if (recorder_) recorder_->Press(float(p.x()), float(p.y()));
    Press(float(p.x()), float(p.y()));
  });
  connect(picture_, &PictureBox::moved, this, [this](QPointF p) {
    if (Replaying()) return;
    if (recorder_) recorder_->Move(float(p.x()), float(p.y()));
    Move(float(p.x()), float(p.y()));
  });
  connect(picture_, &PictureBox::released, this, [this](QPointF) {
    if (Replaying()) return;
    if (recorder_) recorder_->Release();
    Release();
  });
}

void SceneWindow::Record(std::unique_ptr<trace::ScriptRecorder> recorder) {
  recorder_ = std::move(recorder);
}

void SceneWindow::Replay(trace::Script recording) {
  recording_ = std::move(recording);
  player_.emplace(recording_, static_cast<trace::ScriptDriver&>(*this));
}

void SceneWindow::StartTicking() { timer_->Start(); }

void SceneWindow::Tick() {
  if (player_) {
    const trace::ScriptPlayer::Step step = player_->Next();
    if (step == trace::ScriptPlayer::Step::Ticked) return;
    if (step == trace::ScriptPlayer::Step::Differs) {
      const trace::Difference& d = player_->difference();
      replayNotice_ = QStringLiteral("The replay parted from its recording at line %1 (mass %2).")
                          .arg(d.line)
                          .arg(d.slot);
      replayNoticeTicks_ = kReplayNoticeTicks;
    }
    EndReplay();
  }
  RunTick();
}

void SceneWindow::EndReplay() {
  player_.reset();
  GoLive();
}

void SceneWindow::RunTick() {
  DrawSurface& frame = picture_->BeginFrame();
  TickProgram(frame);
  if (recorder_) recorder_->Ticked(world());
  if (replayNoticeTicks_ > 0) --replayNoticeTicks_;
  picture_->ShowFrame(Notice());
}

QString SceneWindow::Notice() const {
  if (StepUndone()) return undoneNotice_;
  if (recorder_ && !recorder_->error().empty()) {
    return QStringLiteral("The recording stopped: %1.")
        .arg(QString::fromStdString(recorder_->error()));
  }
  if (replayNoticeTicks_ > 0) return replayNotice_;
  return {};
}

void SceneWindow::RestartByUser() {
  if (recorder_) recorder_->Restart();
  Restart();
}

void SceneWindow::closeEvent(QCloseEvent* event) {
  // The recording's end: what the world is as the window closes.
  if (recorder_) recorder_->Finish(world());
  recorder_.reset();
  QWidget::closeEvent(event);
}

}  // namespace elastica
