#include "desktop/scene_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "desktop/command_line.h"
#include "desktop/display.h"
#include "desktop/graph_place.h"
#include "desktop/show_menu.h"
#include "session/moment_menu.h"

namespace elastica {

namespace {

// What the picture's description says after the scene's state.
const QString kPictureHelp = QStringLiteral(
    "Masses joined by springs. Press on a mass with the mouse, drag it and let go to fling it. "
    "Or with the keys: 1 to 4 go to a mass, the arrows move, Space takes hold and lets go. "
    "P pauses; then period and comma step a tick on and back, and Home and End go to the "
    "first and last tick; < and > change the speed. Left and right brackets go to the moment "
    "before and after, S starts and stops the stopwatch. L, T and A show and hide the masses' "
    "names, their trails and their arrows; the menu key lists them.");

// Picture1's place in both windows, twips.
constexpr int kPictureLeft = 120, kPictureTop = 120, kPictureWidth = 10620, kPictureHeight = 7740;
// The time bar's height below the client area, twips.
constexpr int kTimeBarHeight = 480;

// The scales the window shows its client area at: steps of a sixteenth,
// whose pointer positions divide back exactly, from a quarter up.
constexpr qreal kScaleSteps = 16, kSmallestScale = 0.25;
// Room the window's frame and title take around the client area, pixels,
// for a first size that fits the screen.
constexpr int kFrameRoom = 48;

qreal ScaleToFit(QSize room, QSize client) {
  const qreal fit =
      std::min(qreal(room.width()) / client.width(), qreal(room.height()) / client.height());
  return std::max(kSmallestScale, std::floor(fit * kScaleSteps) / kScaleSteps);
}

}  // namespace

SceneWindow::SceneWindow(Scene scene, int clientWidth, int clientHeight)
    : session_(scene),
      picture_(new PictureBox(this)),
      timeBar_(new TimeBar(this)),
      // The picture's own: the window's children are its controls.
      showMenu_(new QMenu(picture_)),
      spoken_(new SpokenNotice(this)),
      timer_(new TickTimer(this)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Elastica 1"));
  barTop_ = PixelsFromTwips(clientHeight);
  client_ = QSize(PixelsFromTwips(clientWidth), PixelsFromTwips(clientHeight + kTimeBarHeight));
  picture_->move(PixelsFromTwips(kPictureLeft), PixelsFromTwips(kPictureTop));
  picture_->SetPicture(QSize(PixelsFromTwips(kPictureWidth), PixelsFromTwips(kPictureHeight)), 1);
  // As designed, or smaller where the screen's free area has no room.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize room =
      screen != nullptr ? screen->availableSize() - QSize(kFrameRoom, kFrameRoom) : client_;
  // The largest scale up to the designed one whose picture and time bar fit.
  qreal first = 1;
  while (first > kSmallestScale &&
         !QRect(QPoint(), room).contains(QRect(QPoint(), SizeAt(first, room)))) {
    first -= 1 / kScaleSteps;
  }
  resize(SizeAt(first, room));
  picture_->setAccessibleName(QStringLiteral("Picture"));
  picture_->setAccessibleDescription(kPictureHelp);
  connect(timer_, &TickTimer::tick, this, &SceneWindow::Tick);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this), &QShortcut::activated, this,
          [this] { TakeFromUser(RestartCommand()); });
  // A text box keeps Ctrl+Z for its own undo.
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this), &QShortcut::activated, this,
          &SceneWindow::BringBack);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          [this] { session_.Escape(); });
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), this), &QShortcut::activated, this,
          [this] {
            TakeFromUser(DragCommand(!session_.NaturalDrag()));
            if (keepDrag_) keepDrag_(session_.NaturalDrag());
          });
  // The pointer on the picture, as floats; any button counts.
  connect(picture_, &PictureBox::pressed, this,
          [this](QPointF p) { TakeFromUser(PressCommand(float(p.x()), float(p.y()))); });
  connect(picture_, &PictureBox::moved, this,
          [this](QPointF p) { TakeFromUser(MoveCommand(float(p.x()), float(p.y()))); });
  connect(picture_, &PictureBox::released, this,
          [this](QPointF) { TakeFromUser(ReleaseCommand()); });
  connect(picture_, &PictureBox::keyed, this, &SceneWindow::TakeKey);
  showMenu_->setObjectName(QStringLiteral("Show"));
  showMenu_->setTitle(QStringLiteral("Show"));
  connect(showMenu_, &QMenu::aboutToShow, this, [this] {
    FillShowMenu(*showMenu_, session_,
                 {.show = [this](const PictureExtras& extras) { session_.Show(extras); },
                  .trail = [this](const TrailForm& form) { session_.SetTrailForm(form); }});
  });
  timeBar_->HoldMenu(showMenu_);
  connect(picture_, &PictureBox::menuAsked, this, &SceneWindow::ShowPictureMenu);
  connect(timeBar_, &TimeBar::back, this, [this] {
    session_.StepBack();
    ShowTime();
  });
  connect(timeBar_, &TimeBar::pause, this, [this] {
    session_.Pause(!session_.Paused());
    ShowTime();
  });
  connect(timeBar_, &TimeBar::step, this, [this] {
    session_.StepForward();
    ShowTime();
  });
  connect(timeBar_, &TimeBar::speedChosen, this, [this](int speed) {
    session_.SetSpeed(speed);
    ShowTime();
  });
  connect(timeBar_, &TimeBar::seeked, this, [this](std::uint64_t sinceFirst) {
    session_.Seek(session_.firstTick() + sinceFirst);
    ShowTime();
  });
  connect(timeBar_, &TimeBar::energy, this, &SceneWindow::ShowGraphView);
  connect(timeBar_, &TimeBar::bringBack, this, &SceneWindow::BringBack);
  connect(timeBar_, &TimeBar::rowsChanged, this, &SceneWindow::LayOut);
  connect(timeBar_, &TimeBar::moment, this, [this](bool next) {
    TakeKey(next ? PictureKey::NextMoment : PictureKey::PreviousMoment, false);
  });
  connect(timeBar_, &TimeBar::momentChosen, this, [this](std::uint64_t tick) {
    session_.Seek(tick);
    ShowTime();
  });
  connect(timeBar_, &TimeBar::pauseAtChosen, this,
          [this](int choice) { session_.PauseAt(kPauseChoices.at(std::size_t(choice)).kind); });
  connect(timeBar_, &TimeBar::stopwatch, this, [this] { TakeKey(PictureKey::Stopwatch, false); });
  timeBar_->Show(session_);
}

void SceneWindow::ShowGraphView(bool shown) {
  session_.graph().Show(shown);
  timeBar_->ShowGraphView(shown);
  if (!shown) {
    graphWaits_ = false;
    if (graphView_ != nullptr) graphView_->hide();
    return;
  }
  if (graphView_ == nullptr) {
    graphView_ = new GraphView(this, session_.graph(), QuantitiesOf(session_.program().stepForm()));
    connect(graphView_, &GraphView::seeked, this, [this](std::uint64_t tick) {
      session_.Seek(tick);
      ShowTime();
    });
    connect(graphView_, &GraphView::chosen, this, &SceneWindow::ShowGraph);
    connect(graphView_, &GraphView::spanChosen, this, [this](std::optional<std::size_t> span) {
      session_.graph().SetSpan(span);
      PaintGraph();
    });
    connect(graphView_, &GraphView::barsChosen, this, [this](BarsShown bars) {
      session_.graph().ShowBars(bars);
      PaintGraph();
    });
    connect(graphView_, &GraphView::zoomed, this, [this](bool in) {
      session_.graph().Zoom(in);
      PaintGraph();
    });
    connect(graphView_, &GraphView::marked, this, [this](int which, qint64 tick) {
      session_.graph().SetMark(GraphMark(which),
                               tick >= 0 ? std::optional(std::uint64_t(tick)) : std::nullopt);
      PaintGraph();
    });
    connect(graphView_, &GraphView::closed, this, [this] {
      session_.graph().Show(false);
      timeBar_->ShowGraphView(false);
    });
    graphView_->setWindowTitle(GraphTitle());
    // Beside this window where the window manager has put it: until this
    // window shows on the screen (--energy at the start), the view waits.
    if (windowHandle() == nullptr || !windowHandle()->isExposed()) {
      graphWaits_ = true;
      if (windowHandle() != nullptr) windowHandle()->installEventFilter(this);
      return;
    }
    PlaceGraphView();
  }
  if (graphWaits_) return;
  PaintGraph();
  graphView_->show();
}

bool SceneWindow::eventFilter(QObject* watched, QEvent* event) {
  if (graphWaits_ && graphView_ != nullptr && watched == windowHandle() &&
      event->type() == QEvent::Expose && windowHandle()->isExposed()) {
    graphWaits_ = false;
    PlaceGraphView();
    session_.graph().Follow();
    PaintGraph();
    graphView_->show();
  }
  return QWidget::eventFilter(watched, event);
}

void SceneWindow::UsePresets(std::vector<std::pair<int, std::string>> presets) {
  QStringList changed;
  for (const auto& [box, text] : presets) {
    changed << QStringLiteral("%1 %2").arg(QLatin1String(kPresetOptionNames[box]),
                                           QString::fromStdString(text));
  }
  presetsShown_ = changed.join(QStringLiteral(", "));
  session_.UsePresets(std::move(presets));
}

QString SceneWindow::GraphTitle() const {
  QString title = QStringLiteral("Energy: ") +
                  QLatin1String(session_.scene() == Scene::Box ? "wobble" : "chain");
  if (!presetsShown_.isEmpty()) title += QStringLiteral(", ") + presetsShown_;
  return title;
}

void SceneWindow::PlaceGraphView() {
  const QScreen* screen = this->screen();
  if (screen == nullptr) return;
  // The view's frame as large as this window's decorations make it.
  const QSize decorations = frameGeometry().size() - geometry().size();
  const QSize size = graphView_->sizeHint() + decorations;
  graphView_->move(GraphViewPlace(frameGeometry(), size, screen->availableGeometry()));
}

void SceneWindow::ShowGraph(const GraphChoice& choice) {
  session_.graph().Choose(choice);
  if (graphView_ != nullptr && graphView_->isVisible()) PaintGraph();
}

void SceneWindow::PaintGraph() { graphView_->Show(); }

void SceneWindow::BringBack() {
  session_.BringBack();
  ShowTime();
}

void SceneWindow::ShowTime() {
  timeBar_->Show(session_);
  if (graphView_ != nullptr && graphView_->isVisible()) {
    session_.graph().Follow();
    PaintGraph();
  }
  // The picture shows the tick now, and what the notice says of it; the
  // rest of what changed comes with the next tick.
  picture_->ShowFrame(session_.shapes(), QString::fromStdString(session_.NoticeNow()));
}

void SceneWindow::Record(std::unique_ptr<trace::ScriptRecorder> recorder) {
  [[maybe_unused]] const std::string refused =
      session_.StartRecording(std::move(recorder), /*afresh=*/false);
  Q_ASSERT(refused.empty());  // the command line never asks for both
}

void SceneWindow::Replay(trace::Script recording, std::string_view file, bool announce) {
  session_.Replay(std::move(recording), file, announce);
}

void SceneWindow::UseNaturalDrag() { TakeFromUser(DragCommand(true)); }

void SceneWindow::ChooseDrag(bool natural) {
  if (natural) {
    UseNaturalDrag();
  } else {
    session_.KnowDragChosen();
  }
}

void SceneWindow::Load() {
  // Tab reaches the time bar's controls after the window's own.
  QWidget* before = LastControl();
  for (QWidget* control : timeBar_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control->focusPolicy() == Qt::NoFocus) continue;
    setTabOrder(before, control);
    before = control;
  }
  OnLoad();
}

void SceneWindow::OnLoad() {
  show();
  Ready();
}

void SceneWindow::StartTicking() { timer_->Start(); }

void SceneWindow::TakeFromUser(const Command& command) {
  session_.TakeFromUser(command);
  if (!Replaying()) OnTaken(command);
}

void SceneWindow::Tick() {
  if (!ready_) return;
  const Session::Changes changes = session_.Tick();
  if (changes.replayEnded) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 session_.replayReport().c_str());
  }
  OnTicked(changes);
  if (changes.time || changes.moments) timeBar_->Show(session_);
  if (changes.graph && graphView_ != nullptr && graphView_->isVisible()) PaintGraph();
  // A screen reader finds the scene in the picture's description and
  // hears of each change as it happens.
  if (changes.description) {
    const QString scene = QString::fromStdString(session_.sceneDescription());
    picture_->setAccessibleDescription(scene + QLatin1Char(' ') + kPictureHelp);
    spoken_->Say(scene);
  }
  picture_->ShowFrame(session_.shapes(), changes.notice ? QString::fromStdString(session_.notice())
                                                        : picture_->notice());
  const std::optional<KeyPoint> held = session_.heldMass();
  picture_->SetHeldRing(held ? std::optional<QPointF>(QPointF(held->x, held->y)) : std::nullopt);
}

void SceneWindow::TakeKey(PictureKey key, bool big) {
  if (key == PictureKey::Energy) {
    ShowGraphView(graphView_ == nullptr || !graphView_->isVisible());
    return;
  }
  session_.TakeKey(key, big);
  ShowKeyboardCross();
  ShowTime();
}

void SceneWindow::keyPressEvent(QKeyEvent* event) {
  const std::optional<PictureKey> key = PictureKeyOf(*event);
  if (!key || !IsSessionKey(*key)) {
    QWidget::keyPressEvent(event);
    return;
  }
  if (!(TakenOnce(*key) && event->isAutoRepeat())) {
    TakeKey(*key, (event->modifiers() & Qt::ShiftModifier) != 0);
  }
}

void SceneWindow::ShowPictureMenu(QPoint at) { showMenu_->popup(at); }

void SceneWindow::ShowKeyboardCross() {
  const std::optional<KeyPoint>& at = session_.keyboardPointer();
  picture_->SetKeyboardCross(at ? std::optional<QPointF>(QPointF(at->x, at->y)) : std::nullopt);
}

qreal SceneWindow::BarScale(QSize window) const {
  // With the window as the designed client area is, never smaller than
  // designed, so that its words stay readable.
  return std::max<qreal>(1, ScaleToFit(window, client_));
}

QSize SceneWindow::SizeAt(qreal scale, QSize room) const {
  const QSize shown = (QSizeF(client_.width(), barTop_) * scale).toSize();
  const qreal barScale = BarScale(shown);
  // Wider than the picture where the time bar's buttons need it.
  const int width = std::max(shown.width(), std::min(room.width(), timeBar_->LeastWidth(barScale)));
  return {width, shown.height() + timeBar_->HeightFor(width, barScale)};
}

void SceneWindow::resizeEvent(QResizeEvent* event) {
  LayOut();
  QWidget::resizeEvent(event);
}

void SceneWindow::LayOut() {
  // The picture and the controls over it fill the window above the time
  // bar, keeping their shape, centred; at the designed size, as designed.
  // The bar takes the window's width, in one row or two.
  const qreal barScale = BarScale(size());
  if (barScale != timeBar_->scale()) timeBar_->SetScale(barScale);
  const int bar = timeBar_->HeightFor(width(), barScale);
  const QSize client(client_.width(), barTop_);
  const qreal scale = ScaleToFit(QSize(width(), height() - bar), client);
  const QSizeF shown = QSizeF(client) * scale;
  const QPointF origin((width() - shown.width()) / 2, (height() - bar - shown.height()) / 2);
  picture_->move(
      (origin + QPointF(PixelsFromTwips(kPictureLeft), PixelsFromTwips(kPictureTop)) * scale)
          .toPoint());
  timeBar_->setGeometry(0, int(std::lround(origin.y() + shown.height())), width(), bar);
  if (scale != picture_->scale()) {
    picture_->SetPicture(QSize(PixelsFromTwips(kPictureWidth), PixelsFromTwips(kPictureHeight)),
                         scale);
    OnScaled(scale);
  }
}

void SceneWindow::closeEvent(QCloseEvent* event) {
  if (graphView_ != nullptr) graphView_->close();
  // The recording's end: what the world is as the window closes.
  session_.StopRecording();
  QWidget::closeEvent(event);
}

}  // namespace elastica
