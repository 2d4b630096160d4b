// Where the energy goes: a window of its own beside the program's, with a
// bar for each of the kinetic, gravity, springs and total energies at the
// tick shown, and under them a graph of the four over the ticks the
// energy graph spans, marked at the tick shown. A click on the graph, or
// its keys, goes to that tick. It shows what an EnergyGraph says, and puts
// on the screen only the parts whose pixels change.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "session/energy_graph.h"

class QProgressBar;

namespace elastica {

// The graph itself: four lines and the mark.
class EnergyPlot : public QWidget {
  Q_OBJECT

 public:
  explicit EnergyPlot(QWidget* parent);
  void Show(const EnergyGraph& graph);

 signals:
  // Where the user pointed, or moved the mark with a key.
  void seeked(std::uint64_t tick);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SeekAt(int x);
  // The lines and the mark in the widget's pixels, a point a tick.
  struct Laid {
    std::array<std::vector<QPoint>, 4> lines;
    int markX = -1, zeroY = 0;
    double low = 0, high = 1;
    std::uint64_t first = 0, axisLast = 0;
  };
  Laid Lay() const;
  // Asks for a repaint of what differs between the two, and nothing else.
  void UpdateChanged(const Laid& before, const Laid& after);

  std::uint64_t first_ = 0, last_ = 0, axisLast_ = 0, mark_ = 0, stride_ = 1;
  std::vector<Energies> values_;
  Laid laid_;
};

class EnergyView : public QWidget {
  Q_OBJECT

 public:
  explicit EnergyView(QWidget* parent);
  void Show(const EnergyGraph& graph);

 signals:
  void seeked(std::uint64_t tick);
  // The window was closed: the view is hidden.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::array<QProgressBar*, 4> bars_{};
  EnergyPlot* plot_;
};

}  // namespace elastica
