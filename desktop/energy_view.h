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
#include "session/energy_plot.h"

class QProgressBar;

namespace elastica {

// The graph itself: four lines and the mark.
class EnergyPlot : public QWidget {
  Q_OBJECT

 public:
  explicit EnergyPlot(QWidget* parent);
  void Show(const EnergyGraph& graph);
  // What it paints, laid out at its size.
  const EnergyPlotLayout& laidOut() const { return laid_; }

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
  EnergyPlotLayout Lay() const;

  EnergySpan span_;
  std::uint64_t last_ = 0;
  EnergyPlotLayout laid_;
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
