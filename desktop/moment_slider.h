// The timeline slider with the ticks of the moments marked under its groove.
#pragma once

#include <QColor>
#include <QSlider>
#include <vector>

namespace elastica {

// The colour the moments are marked in, on the slider and the graph: the
// notice's amber, seen on light and dark styles alike.
inline QColor MomentColour() { return {0xC0, 0x70, 0x00}; }

class MomentSlider : public QSlider {
 public:
  explicit MomentSlider(QWidget* parent);
  // The pixels the handle's centre travels from the first tick to the last.
  int Travel() const;
  // The columns of that travel to mark, left to right; repainted only
  // where they changed.
  void SetMarks(std::vector<int> columns);
  const std::vector<int>& marks() const { return marks_; }

 private:
  void paintEvent(QPaintEvent* event) override;
  // Where the handle's centre travels: from `left`, so many pixels, along
  // the groove's `middle`, as the style draws it.
  struct Track {
    int left, middle, travel;
  };
  Track TrackOf() const;

  std::vector<int> marks_;
};

}  // namespace elastica
