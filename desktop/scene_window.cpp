#include "desktop/scene_window.h"

#include <QCoreApplication>
#include <QShortcut>
#include <cstdio>

#include "desktop/display.h"

namespace elastica {

namespace {

// Picture1's place in both windows, twips.
constexpr int kPictureLeft = 120, kPictureTop = 120, kPictureWidth = 10620, kPictureHeight = 7740;
// How long the notice of a replay that parted from its recording stays: 5 s.
constexpr int kReplayNoticeTicks = 320;

}  // namespace

SceneWindow::SceneWindow(Program& program, int clientWidth, int clientHeight, QString undoneNotice)
    : program_(program),
      picture_(new PictureBox(this)),
      timer_(new TickTimer(this)),
      undoneNotice_(std::move(undoneNotice)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Elastica 1"));
  resize(PixelsFromTwips(clientWidth), PixelsFromTwips(clientHeight));
  picture_->setGeometry(PixelsFromTwips(kPictureLeft), PixelsFromTwips(kPictureTop),
                        PixelsFromTwips(kPictureWidth), PixelsFromTwips(kPictureHeight));
  picture_->setAccessibleName(QStringLiteral("Picture"));
  picture_->setAccessibleDescription(
      QStringLiteral("Masses joined by springs. Press on a mass with the mouse, drag it and let "
                     "go to fling it."));
  connect(timer_, &TickTimer::tick, this, &SceneWindow::Tick);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this), &QShortcut::activated, this,
          [this] { TakeFromUser(RestartCommand()); });
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] {
    if (Replaying()) EndReplay();
  });
  // The pointer on the picture, as floats; any button counts.
  connect(picture_, &PictureBox::pressed, this,
          [this](QPointF p) { TakeFromUser(PressCommand(float(p.x()), float(p.y()))); });
  connect(picture_, &PictureBox::moved, this,
          [this](QPointF p) { TakeFromUser(MoveCommand(float(p.x()), float(p.y()))); });
  connect(picture_, &PictureBox::released, this,
          [this](QPointF) { TakeFromUser(ReleaseCommand()); });
}

void SceneWindow::Record(std::unique_ptr<trace::ScriptRecorder> recorder) {
  recorder_ = std::move(recorder);
}

void SceneWindow::Replay(trace::Script recording, std::string file) {
  recording_ = std::move(recording);
  recordingFile_ = std::move(file);
  player_.emplace(recording_, program_);
}

void SceneWindow::Load() {
  program_.Watch(this);
  OnLoad();
}

void SceneWindow::OnLoad() {
  show();
  Ready();
}

void SceneWindow::StartTicking() { timer_->Start(); }

void SceneWindow::TakeFromUser(const Command& command) {
  if (!Replaying()) program_.Take(command, noFrame_);
}

void SceneWindow::Took(const Command& command, const Program& program) {
  if (recorder_) recorder_->Took(command, program);
  emit took(command);
}

void SceneWindow::Tick() {
  if (!ready_) return;
  DrawSurface& frame = picture_->BeginFrame();
  bool ticked = false;
  if (player_) {
    const trace::ScriptPlayer::Step step = player_->Next(frame);
    ticked = step == trace::ScriptPlayer::Step::Ticked;
    if (step == trace::ScriptPlayer::Step::Differs) {
      const trace::Difference& d = player_->difference();
      replayNotice_ = QStringLiteral("The replay parted from its recording at line %1 (mass %2).")
                          .arg(d.line)
                          .arg(d.slot);
      replayNoticeTicks_ = kReplayNoticeTicks;
      std::fprintf(stderr, "%s: %s:%zu: the replay parted from its recording: mass %d\n",
                   qPrintable(QCoreApplication::applicationName()), recordingFile_.c_str(), d.line,
                   int(d.slot));
    }
    if (!ticked) EndReplay();
  }
  if (!ticked) program_.Take(TickCommand(), frame);
  if (replayNoticeTicks_ > 0) --replayNoticeTicks_;
  picture_->ShowFrame(Notice());
}

void SceneWindow::EndReplay() {
  player_.reset();
  program_.Take(ReleaseCommand(), noFrame_);
  emit replayEnded();
}

QString SceneWindow::Notice() const {
  // Where a replay parted is the news that explains the rest: it is shown
  // for its time whatever else stands.
  if (replayNoticeTicks_ > 0) return replayNotice_;
  if (program_.StepUndone()) return undoneNotice_;
  if (recorder_ && !recorder_->error().empty()) {
    return QStringLiteral("The recording stopped: %1.")
        .arg(QString::fromStdString(recorder_->error()));
  }
  return {};
}

void SceneWindow::closeEvent(QCloseEvent* event) {
  // The recording's end: what the world is as the window closes.
  if (recorder_) {
    recorder_->Finish(program_.world());
    recordingError_ = recorder_->error();
  }
  recorder_.reset();
  QWidget::closeEvent(event);
}

}  // namespace elastica
