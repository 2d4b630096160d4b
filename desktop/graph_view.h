// Where the energy goes, and any other quantity: a window of its own beside
// the program's, with a bar for each of the kinetic, gravity, springs and
// total energies at the tick shown, and under them a graph of what the user
// chose (the four energies against the time, first), with its axes, its
// legend and the tick shown marked. A click on the graph, or its keys, goes
// to a tick. It shows what a Graph says, and puts on the screen only the
// parts whose pixels change.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/spoken_notice.h"
#include "session/energy_bars.h"
#include "session/graph.h"
#include "session/graph_layout.h"
#include "session/shown_graph.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QProgressBar;
class QScrollArea;

namespace elastica {

// The graph itself: its axes, its lines and the marks.
class GraphPlot : public QWidget {
  Q_OBJECT

 public:
  // Of the session's graph, which outlives it.
  GraphPlot(QWidget* parent, ShownGraph& graph);
  // What the graph lays out at the plot's size, the pixels that change
  // painted again.
  void Show();
  // What it paints, laid out at its size, and what it last painted again.
  const GraphLayout& laidOut() const { return graph_.laidOut(); }
  const GraphRepaint& repainted() const { return repainted_; }
  const Graph& graph() const { return graph_.graph(); }

 signals:
  // Where the user pointed, or moved the mark with a key.
  void seeked(std::uint64_t tick);
  // X or Y, with Shift back: the next quantity across or first up.
  void stepChoice(bool across, int by);
  // + and - or the wheel: a shorter span, or a longer one.
  void zoomed(bool in);
  // A or B, or a click with Shift or Ctrl: that mark at a tick; Delete:
  // both gone (a tick of -1).
  void marked(int which, qint64 tick);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The tick a point of the plot takes the program to, to a mark with
  // Shift (A) or Ctrl (B).
  void SeekAt(QPointF at, Qt::KeyboardModifiers modifiers);

  ShownGraph& graph_;
  GraphRepaint repainted_;
};

class GraphView : public QWidget {
  Q_OBJECT

 public:
  // Of the session's graph, for a program whose quantities are these.
  GraphView(QWidget* parent, ShownGraph& graph, std::vector<Quantity> quantities);
  // What the graph lays out now.
  void Show();
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void seeked(std::uint64_t tick);
  // The user chose what the graph shows, its span, a mark, or zoomed.
  void chosen(const GraphChoice& choice);
  void spanChosen(std::optional<std::size_t> span);
  void barsChosen(BarsShown bars);
  void zoomed(bool in);
  void marked(int which, qint64 tick);
  // The window was closed: the view is hidden.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The words that wrap (the graph's keys, the marks' reading, the
  // period) have room of their own, as many lines as they take at the
  // view's width: the window grows for them.
  void RoomForWords();
  // What the menus say now.
  GraphChoice Chosen() const;
  void StepChoice(bool across, int by);

  std::vector<Quantity> quantities_;
  // The bars for these names, in place of those there were.
  void LayBars(const std::vector<EnergyBar>& bars, BarsShown shown);

  std::vector<QProgressBar*> bars_;
  std::vector<QWidget*> barWidgets_;
  std::vector<std::string> barNames_;
  QComboBox* across_;
  std::array<QComboBox*, kMostSeries> up_{};
  QComboBox* span_;
  QComboBox* barsMenu_;
  QGridLayout* barsGrid_;
  std::array<QLabel*, kMostSeries> legend_{};
  GraphPlot* plot_;
  QLabel* marks_;
  QLabel* period_;
  std::array<QLabel*, 3> wrapped_{};
  QWidget* content_ = nullptr;  // what scrolls
  QScrollArea* scroll_ = nullptr;
  SpokenNotice* spoken_;
  GraphChoice shownChoice_;
};

}  // namespace elastica
