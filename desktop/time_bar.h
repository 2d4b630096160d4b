// The time bar below the picture: back one tick, pause and play, one tick
// on, the speed, and the timeline slider with where the program stands in
// it ("6.44 s, tick 412 of 1,380") and its moments marked; after a
// take-over, while it can be, the button that undoes it. The slider's menu
// is the moments': the one before and after, what to pause at, the
// stopwatch, and the list. It shows what the session says and turns the
// user's clicks into signals; the window makes them the session's calls.
#pragma once

#include <QWidget>
#include <cstdint>

#include "session/session.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;

namespace elastica {

class MomentSlider;

class TimeBar : public QWidget {
  Q_OBJECT

 public:
  explicit TimeBar(QWidget* parent);

  // Where the session stands in its timeline, its speed, and whether it is
  // paused, as the controls show them; the moments' menu reads the session
  // as it opens, so it must outlive the bar.
  void Show(const Session& session);
  // At a scale of the window's: the font follows it.
  void SetScale(qreal scale);
  qreal scale() const { return scale_; }
  // Its height at `width` and `scale`: one row while the slider keeps its
  // least width beside the other controls, else two, the slider on its own
  // below them.
  int HeightFor(int width, qreal scale) const;
  // The least width of its first row when the slider and the time have
  // their own, at `scale`.
  int LeastWidth(qreal scale) const;
  // Whether the energy view is shown, as its button says.
  void ShowGraphView(bool shown);
  // A menu of the window's that the moments' menu holds too, first: what
  // the picture shows over the scene. It must outlive the bar.
  void HoldMenu(QMenu* menu) { heldMenu_ = menu; }

 signals:
  void back();
  void pause();
  void step();
  void speedChosen(int speed);
  // Where the slider was moved to, from the timeline's first tick.
  void seeked(std::uint64_t sinceFirst);
  // The Energy button: the view shown, or hidden.
  void energy(bool shown);
  // The button that brings back what a take-over dropped.
  void bringBack();
  // The moments' menu: the one before or after, one of its list (the tick
  // to seek), what to pause at (an index into kPauseChoices), the stopwatch.
  void moment(bool next);
  void momentChosen(std::uint64_t tick);
  void pauseAtChosen(int choice);
  void stopwatch();
  // The rows it takes at its width may have changed (the take-over's
  // button came or went): HeightFor is to be asked again.
  void rowsChanged();

 private:
  QPushButton* back_;
  QPushButton* pause_;
  QPushButton* step_;
  QComboBox* speed_;
  MomentSlider* slider_;
  QLabel* where_;
  QPushButton* graphView_;
  QPushButton* bringBack_;
  QMenu* momentsMenu_;
  QMenu* heldMenu_ = nullptr;
  const Session* session_ = nullptr;
  QLabel* speedLabel_;
  QHBoxLayout* controls_;  // the first row
  QHBoxLayout* below_;     // the second, while there is one
  QFont baseFont_;
  qreal scale_ = 1;

  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The slider and the time it reads beside the buttons, or below them.
  void Arrange();
  // The time's least width in `font`: its designed one, or what it reads
  // now where that is wider. True when it changed.
  bool FitWhere(const QFont& font);
  // The menu anew from the session, as it opens.
  void FillMoments();
  // The least width of one row: every control's own and the slider's least.
  int OneRowWidth() const;
  // The widths of the controls that stay on the first row, with their
  // spacing: the take-over's button too while it is shown.
  int ControlsWidth() const;
};

}  // namespace elastica
