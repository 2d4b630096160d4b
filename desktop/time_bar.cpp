#include "desktop/time_bar.h"

#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "desktop/moment_slider.h"
#include "programs/tick_pacer.h"
#include "session/moment_menu.h"
#include "session/time_bar_state.h"

namespace elastica {

namespace {

// Ticks a Page Up or Page Down moves the slider: a second.
constexpr int kSliderPage = kTicksPerSecond;
constexpr int kMargin = 8, kSpacing = 4;
// A row's height, and the slider's least width beside the other controls,
// pixels at the designed scale: past it, the slider takes a row of its own.
constexpr int kRowHeight = 32, kLeastSlider = 88;
// The widest the time is likely to read in a first session (a minute and
// more), so that the slider keeps its width as the numbers grow; no wider,
// so that the slider keeps what width it has at the designed size.
const QString kWidestTime = QStringLiteral("00.00 s, tick 0,000 of 0,000");

// A button that a click does not take the keyboard's focus to, so that the
// picture keeps its keys; Tab still reaches it. Its text is its name.
QPushButton* TimeButton(const QString& text, const QString& help, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setToolTip(help);
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

}  // namespace

TimeBar::TimeBar(QWidget* parent)
    : QWidget(parent),
      back_(TimeButton(QStringLiteral("Step back"), QStringLiteral("Back one tick (,)"), this)),
      pause_(TimeButton(QStringLiteral("Pause"), QStringLiteral("Pause or play (P)"), this)),
      step_(TimeButton(QStringLiteral("Step on"), QStringLiteral("One tick on (.)"), this)),
      speed_(new QComboBox(this)),
      slider_(new MomentSlider(this)),
      where_(new QLabel(this)),
      graphView_(TimeButton(QStringLiteral("Energy"),
                            QStringLiteral("Show where the energy goes (E)"), this)),
      bringBack_(TimeButton(QString::fromLatin1(kBringBackName.data(), int(kBringBackName.size())),
                            {}, this)),
      momentsMenu_(new QMenu(this)) {
  setObjectName(QStringLiteral("TimeBar"));
  setAccessibleName(QStringLiteral("Time"));
  back_->setObjectName(QStringLiteral("StepBack"));
  pause_->setObjectName(QStringLiteral("Pause"));
  step_->setObjectName(QStringLiteral("StepOn"));
  speed_->setObjectName(QStringLiteral("Speed"));
  slider_->setObjectName(QStringLiteral("Timeline"));
  where_->setObjectName(QStringLiteral("TimeShown"));
  graphView_->setObjectName(QStringLiteral("EnergyButton"));
  graphView_->setCheckable(true);
  bringBack_->setObjectName(QStringLiteral("BringBack"));
  bringBack_->hide();
  // The moments are marked on the slider, and its menu (a right click, the
  // menu key) lists them: the bar has no room for another control at the
  // window's designed size.
  momentsMenu_->setObjectName(QStringLiteral("Moments"));
  momentsMenu_->setTitle(QStringLiteral("Moments"));
  slider_->setContextMenuPolicy(Qt::CustomContextMenu);
  slider_->setToolTip(
      QStringLiteral("The moments are marked below; the menu (right click or the "
                     "menu key) lists them, pauses at one and times with the "
                     "stopwatch. [ and ] go to the one before and after."));
  connect(slider_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
    FillMoments();
    momentsMenu_->popup(slider_->mapToGlobal(at));
  });
  baseFont_ = font();
  for (int i = 0; i < int(kSpeedEighths.size()); ++i) {
    speed_->addItem(QString::fromLatin1(SpeedName(i).data(), int(SpeedName(i).size())) +
                    QStringLiteral("×"));
  }
  // The label names the box for a screen reader, as its relation.
  speedLabel_ = new QLabel(QStringLiteral("Speed:"), this);
  speedLabel_->setBuddy(speed_);
  speed_->setToolTip(QStringLiteral("Speed (< and >)"));
  speed_->setFocusPolicy(Qt::TabFocus);
  slider_->setAccessibleName(QStringLiteral("Timeline"));
  slider_->setPageStep(kSliderPage);
  FitWhere(font());
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(kMargin, 0, kMargin, 0);
  rows->setSpacing(0);
  controls_ = new QHBoxLayout;
  below_ = new QHBoxLayout;
  for (QHBoxLayout* row : {controls_, below_}) {
    row->setSpacing(kSpacing);
    rows->addLayout(row, 1);
  }
  for (QWidget* control :
       {static_cast<QWidget*>(back_), static_cast<QWidget*>(pause_), static_cast<QWidget*>(step_),
        static_cast<QWidget*>(speedLabel_), static_cast<QWidget*>(speed_)}) {
    controls_->addWidget(control);
  }
  controls_->addWidget(bringBack_);
  controls_->addWidget(slider_, 1);
  controls_->addWidget(where_);
  controls_->addWidget(graphView_);
  connect(back_, &QPushButton::clicked, this, &TimeBar::back);
  connect(pause_, &QPushButton::clicked, this, &TimeBar::pause);
  connect(step_, &QPushButton::clicked, this, &TimeBar::step);
  connect(speed_, &QComboBox::activated, this, &TimeBar::speedChosen);
  connect(graphView_, &QPushButton::toggled, this, &TimeBar::energy);
  connect(bringBack_, &QPushButton::clicked, this, &TimeBar::bringBack);
  // Moved by the user, by the mouse or its keys: Show sets it unheard.
  connect(slider_, &QSlider::valueChanged, this,
          [this](int value) { emit seeked(std::uint64_t(value)); });
  slider_->installEventFilter(this);
}

bool TimeBar::eventFilter(QObject* watched, QEvent* event) {
  // The moments' marks follow the slider's new length at once, paused too.
  if (watched == slider_ && event->type() == QEvent::Resize && session_ != nullptr) {
    slider_->SetMarks(MomentColumns(*session_, slider_->Travel()));
  }
  return QWidget::eventFilter(watched, event);
}

void TimeBar::Show(const Session& session) {
  session_ = &session;
  const TimeBarState bar = TimeBarOf(session);
  slider_->SetMarks(MomentColumns(session, slider_->Travel()));
  const QSignalBlocker quiet(slider_);
  // A slider counts in int: a timeline of more than a year of ticks shows
  // its last part.
  constexpr std::uint64_t kMost = std::numeric_limits<int>::max();
  const int length = int(std::min(bar.length, kMost));
  const int at = int(std::min(bar.at, kMost));
  if (!(bar.handleStill && slider_->maximum() > 0 && slider_->value() == slider_->maximum())) {
    slider_->setRange(0, length);
    slider_->setValue(at);
  }
  const QString where = QString::fromStdString(bar.text);
  if (where_->text() != where) {
    where_->setText(where);
    slider_->setAccessibleDescription(where);
    // Room for all of it, however many ticks: a row of its own if needed.
    if (FitWhere(where_->font())) {
      Arrange();
      emit rowsChanged();
    }
  }
  const QString play = QString::fromLatin1(bar.button.data(), int(bar.button.size()));
  if (pause_->text() != play) pause_->setText(play);
  speed_->setCurrentIndex(bar.speed);
  const QString help = QString::fromStdString(bar.bringBack);
  if (bringBack_->toolTip() != help) {
    bringBack_->setToolTip(help);
    bringBack_->setAccessibleDescription(help);
  }
  if (bringBack_->isHidden() == (bar.dropped > 0)) {
    bringBack_->setVisible(bar.dropped > 0);
    Arrange();
    emit rowsChanged();
  }
}

void TimeBar::FillMoments() {
  momentsMenu_->clear();
  if (session_ == nullptr) return;
  const Session& session = *session_;
  if (heldMenu_ != nullptr) momentsMenu_->addMenu(heldMenu_);
  connect(momentsMenu_->addAction(QStringLiteral("Previous moment\t[")), &QAction::triggered, this,
          [this] { emit moment(false); });
  connect(momentsMenu_->addAction(QStringLiteral("Next moment\t]")), &QAction::triggered, this,
          [this] { emit moment(true); });
  QMenu* pauseAt = momentsMenu_->addMenu(QStringLiteral("Pause at"));
  auto* choices = new QActionGroup(pauseAt);
  for (int i = 0; i < int(kPauseChoices.size()); ++i) {
    const std::string_view name = kPauseChoices[std::size_t(i)].name;
    QAction* choice = pauseAt->addAction(QString::fromLatin1(name.data(), int(name.size())));
    choice->setCheckable(true);
    choice->setChecked(i == PauseChoiceOf(session));
    choices->addAction(choice);
    connect(choice, &QAction::triggered, this, [this, i] { emit pauseAtChosen(i); });
  }
  const std::string_view button = StopwatchButton(session);
  connect(momentsMenu_->addAction(QString::fromLatin1(button.data(), int(button.size())) +
                                  QStringLiteral(" the stopwatch\tS")),
          &QAction::triggered, this, [this] { emit stopwatch(); });
  momentsMenu_->addSection(QString::fromStdString(MomentMenuTitle(session)));
  for (const MomentEntry& entry : MomentMenu(session)) {
    QAction* go = momentsMenu_->addAction(QString::fromStdString(entry.words));
    go->setCheckable(true);
    go->setChecked(entry.here);
    const std::uint64_t tick = entry.tick;
    connect(go, &QAction::triggered, this, [this, tick] { emit momentChosen(tick); });
  }
}

void TimeBar::ShowGraphView(bool shown) {
  const QSignalBlocker quiet(graphView_);
  graphView_->setChecked(shown);
}

int TimeBar::ControlsWidth() const {
  int width = 2 * int(kMargin * scale_);
  for (const QWidget* control :
       {static_cast<const QWidget*>(back_), static_cast<const QWidget*>(pause_),
        static_cast<const QWidget*>(step_), static_cast<const QWidget*>(speedLabel_),
        static_cast<const QWidget*>(speed_), static_cast<const QWidget*>(graphView_),
        static_cast<const QWidget*>(bringBack_)}) {
    if (control->isHidden()) continue;
    width +=
        std::max(control->sizeHint().width(), control->minimumWidth()) + int(kSpacing * scale_);
  }
  return width;
}

int TimeBar::OneRowWidth() const {
  return ControlsWidth() + int(kLeastSlider * scale_) + where_->minimumWidth() +
         2 * int(kSpacing * scale_);
}

int TimeBar::LeastWidth(qreal scale) const { return int(ControlsWidth() * scale / scale_); }

int TimeBar::HeightFor(int width, qreal scale) const {
  // The controls' widths follow the font, which follows the scale.
  const int row = int(std::lround(kRowHeight * scale));
  return width >= OneRowWidth() * scale / scale_ ? row : 2 * row;
}

bool TimeBar::FitWhere(const QFont& font) {
  const QFontMetrics metrics(font);
  const int least =
      std::max(metrics.horizontalAdvance(kWidestTime), metrics.horizontalAdvance(where_->text()));
  if (where_->minimumWidth() == least) return false;
  where_->setMinimumWidth(least);
  return true;
}

void TimeBar::resizeEvent(QResizeEvent* event) {
  Arrange();
  QWidget::resizeEvent(event);
}

void TimeBar::Arrange() {
  const bool oneRow = width() >= OneRowWidth();
  if (oneRow != (controls_->indexOf(slider_) >= 0)) {
    // The slider and the time it reads: beside the buttons, or below them.
    for (QWidget* moved : {static_cast<QWidget*>(slider_), static_cast<QWidget*>(where_)}) {
      (oneRow ? below_ : controls_)->removeWidget(moved);
    }
    if (oneRow) {
      controls_->insertWidget(controls_->indexOf(graphView_), slider_, 1);
      controls_->insertWidget(controls_->indexOf(graphView_), where_);
    } else {
      below_->addWidget(slider_, 1);
      below_->addWidget(where_);
    }
  }
}

void TimeBar::SetScale(qreal scale) {
  scale_ = scale;
  QFont font = baseFont_;
  if (baseFont_.pointSizeF() > 0) {
    font.setPointSizeF(baseFont_.pointSizeF() * scale);
  } else {
    font.setPixelSize(int(baseFont_.pixelSize() * scale));
  }
  setFont(font);
  FitWhere(font);
  layout()->setContentsMargins(int(kMargin * scale), 0, int(kMargin * scale), 0);
  for (QHBoxLayout* row : {controls_, below_}) row->setSpacing(int(kSpacing * scale));
}

}  // namespace elastica
