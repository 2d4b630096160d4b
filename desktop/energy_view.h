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
#include <vector>

#include "session/graph.h"
#include "session/graph_layout.h"

class QComboBox;
class QLabel;
class QProgressBar;

namespace elastica {

// The graph itself: its axes, its lines and the marks.
class EnergyPlot : public QWidget {
  Q_OBJECT

 public:
  explicit EnergyPlot(QWidget* parent);
  void Show(const Graph& graph);
  // What it paints, laid out at its size.
  const GraphLayout& laidOut() const { return laid_; }

 signals:
  // Where the user pointed, or moved the mark with a key.
  void seeked(std::uint64_t tick);
  // X or Y, with Shift back: the next quantity across or first up.
  void stepChoice(bool across, int by);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SeekAt(QPointF at);
  GraphLayout Lay() const;

  GraphSpan span_;
  std::uint64_t last_ = 0;
  GraphLayout laid_;
};

class EnergyView : public QWidget {
  Q_OBJECT

 public:
  // For a program whose quantities are these.
  EnergyView(QWidget* parent, std::vector<Quantity> quantities);
  void Show(const Graph& graph);

 signals:
  void seeked(std::uint64_t tick);
  // The user chose what the graph shows.
  void chosen(const GraphChoice& choice);
  // The window was closed: the view is hidden.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // What the menus say now.
  GraphChoice Chosen() const;
  void StepChoice(bool across, int by);

  std::vector<Quantity> quantities_;
  std::array<QProgressBar*, 4> bars_{};
  QComboBox* across_;
  std::array<QComboBox*, kMostSeries> up_{};
  std::array<QLabel*, kMostSeries> legend_{};
  EnergyPlot* plot_;
  GraphChoice shownChoice_;
};

}  // namespace elastica
