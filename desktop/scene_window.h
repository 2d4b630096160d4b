// Form1 of either program: the caption, the picture, Timer1, Ctrl+R and Esc
// around a session of a program it knows only by its commands. It turns the
// user's events into the session's calls and the timer into its ticks, and
// shows what the session says; it never reaches into the program.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "desktop/graph_view.h"
#include "desktop/picture_box.h"
#include "desktop/spoken_notice.h"
#include "desktop/tick_timer.h"
#include "desktop/time_bar.h"
#include "programs/program.h"
#include "script/script_recorder.h"
#include "script/trace_script.h"
#include "session/graph.h"
#include "session/session.h"

namespace elastica {

class SceneWindow : public QWidget {
  Q_OBJECT

 public:
  // Before Load: writes what the program takes from the load on.
  void Record(std::unique_ptr<trace::ScriptRecorder> recorder);
  // Before Load: plays the recording from the first tick on, instead of the
  // user's input; the window goes on live at its end, which the picture
  // shows and stderr tells in one line naming the file. `announce` false
  // leaves the replay's news off the picture (pictures of the scene alone).
  void Replay(trace::Script recording, std::string_view file = "recording", bool announce = true);

  // Before Load: the natural drag rules from the start (classic otherwise).
  void UseNaturalDrag();
  // Before Load: the rules the user chose, now or at an earlier start;
  // the classic ones are the start's own, and are only noted as chosen.
  void ChooseDrag(bool natural);
  bool DragChosen() const { return session_.DragChosen(); }
  // What keeps the rules the user chooses with Ctrl+D, for the next start.
  void KeepDragChoicesWith(std::function<void(bool natural)> keep) { keepDrag_ = std::move(keep); }
  // Paused from the start: no tick until P on the picture.
  void Pause() { session_.Pause(true); }
  // Before Load, after Replay: paused at that tick of the replay.
  void SeekTo(std::uint64_t tick) { session_.Seek(tick); }
  // The energy view, beside the window: shown or hidden (E on the picture,
  // the Energy button).
  void ShowGraphView(bool shown);
  GraphView* graphView() const { return graphView_; }
  // What the graph in it shows, from now on.
  void ShowGraph(const GraphChoice& choice);
  // Before Load: what is shown over the scene from the start (--show).
  void ShowOver(const PictureExtras& extras) { session_.Show(extras, false); }
  bool Paused() const { return session_.Paused(); }
  // The tick the program stands at.
  std::uint64_t Ticks() const { return session_.ticks(); }
  // Before Load: texts for the options boxes, typed and Set from the start.
  void UsePresets(std::vector<std::pair<int, std::string>> presets);
  bool NaturalDrag() const { return session_.NaturalDrag(); }

  // The window's load: shows it; ticks step the program once it is ready.
  void Load();
  // The timer's tick: the session's, then what changed goes to the screen.
  void Tick();
  // Starts Timer1.
  void StartTicking();

  PictureBox* picture() const { return picture_; }
  TimeBar* timeBar() const { return timeBar_; }
  // Empty while the recording, if one is made, has been written whole;
  // otherwise why it stopped. It lasts past the close.
  const std::string& RecordingError() const { return session_.recordingError(); }
  bool RecordingKept() const { return session_.recordingKept(); }
  bool Replaying() const { return session_.Replaying(); }
  // Whether a replay plays on, so that no one else types: paused, it is the
  // user's to take over.
  bool ReplayPlays() const { return session_.Replaying() && !session_.Paused(); }
  bool ReplayParted() const { return session_.replayParted(); }

 protected:
  // This window on the screen at last: a view that waited for it shows.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Says `text` to a screen reader now, whatever has the focus.
  void Announce(const QString& text) { spoken_->Say(text); }
  // The client area's size in twips.
  SceneWindow(Scene scene, int clientWidth, int clientHeight);

  const Session& session() const { return session_; }
  // What the load does besides: shows the window and is ready at once.
  virtual void OnLoad();
  // What a tick changed, and what the user's command did, for the
  // subclass's own controls.
  virtual void OnTicked(const Session::Changes& /*changes*/) {}
  virtual void OnTaken(const Command& /*command*/) {}
  // The user's input, as a command for the program: ignored while a replay
  // plays, whose input stands in for the user's.
  void TakeFromUser(const Command& command);
  // The load is over: ticks step the program from now on.
  void Ready() { ready_ = true; }

  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The picture and the time bar in the window as it stands.
  void LayOut();
  // The time keys and E from any control that did not take them (a button,
  // the slider), as on the picture; a text box takes its own.
  void keyPressEvent(QKeyEvent* event) override;
  // The picture is shown at another scale: the subclass's controls over it
  // take their places and sizes at it.
  virtual void OnScaled(qreal /*scale*/) {}
  // The last control Tab reaches before the time bar's.
  virtual QWidget* LastControl() const { return picture_; }

 private:
  // The time bar's scale in a window of this size.
  qreal BarScale(QSize window) const;
  // The window's size with its picture at `scale`, the time bar under it,
  // as wide as the bar's buttons need where `room` has room.
  QSize SizeAt(qreal scale, QSize room) const;
  // The energy view beside this window, where the screen has room.
  void PlaceGraphView();
  // The energy view's title: what it shows, of which program, and what
  // that program's presets changed ("Energy: wobble, damping 0.3"), so that
  // two programs side by side are told apart.
  QString GraphTitle() const;
  // A picture key, from the picture or (the session's) from the window.
  void TakeKey(PictureKey key, bool big);
  void ShowKeyboardCross();
  // The picture's menu (a right click, the menu key): what is shown over
  // the scene, and how the trails are drawn.
  void ShowPictureMenu(QPoint at);
  // What the user did with time: shown at once, not at the next tick.
  void ShowTime();
  // Ctrl+Z or its button: what the last take-over dropped, back.
  void BringBack();
  Session session_;
  std::function<void(bool)> keepDrag_;
  PictureBox* picture_;
  TimeBar* timeBar_;
  QMenu* showMenu_;
  GraphView* graphView_ = nullptr;  // made when first shown
  bool graphWaits_ = false;         // to be placed once this window shows
  QString presetsShown_;            // "damping 0.3, gravity 0.2": what the presets changed
  // The view shows what the session's graph lays out now.
  void PaintGraph();
  SpokenNotice* spoken_;
  TickTimer* timer_;
  QSize client_;  // the client area as designed, the time bar under it, pixels
  int barTop_;    // where the time bar starts, pixels as designed
  bool ready_ = false;
};

}  // namespace elastica
