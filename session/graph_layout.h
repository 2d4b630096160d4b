// A graph laid out in a plot of so many pixels, once for the windows and
// the page, which only paint it: the axes' numbers at round values, their
// titles with the units, the zero lines, a line a quantity up with a point
// for each of the graph's (none for a value past the range), the tick
// shown marked on every line, the legend's words; the columns that differ
// from another lay-out, and the tick under a point. Its scale is the
// graph's extent rounded out to the round values, so that values trembling
// in their last bits move no pixel and a scale that held still stays.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "session/graph.h"

namespace elastica {

// Pixels round the plot's inside, for the axes' numbers and titles: the
// units up above it, the numbers up to its left, those across and their
// title below it.
inline constexpr int kGraphAbove = 20;
inline constexpr int kGraphLeft = 60;
inline constexpr int kGraphBelow = 38;
inline constexpr int kGraphRight = 14;
// The least pixels between two round values on an axis.
inline constexpr int kGraphLeastAcross = 80;
inline constexpr int kGraphLeastUp = 36;
// Pixels about a point within which a click takes it.
inline constexpr int kGraphReach = 24;
// The radius of a dot marking the tick shown on a line, and of a mark's
// square; and how wide the line at the tick shown is drawn, as wide as
// the widest line, to stand out over it.
inline constexpr int kGraphDotRadius = 3;
inline constexpr int kGraphShownWidth = 2;

// A colour of the graph's, red, green and blue.
struct Rgb {
  std::uint8_t red, green, blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
// The lines' colours in the order of the quantities up, and the bars' by
// their kind (kinetic, gravity, springs, the total); none: the text's own.
inline constexpr std::array<std::optional<Rgb>, kMostSeries> kGraphColours{
    Rgb{200, 40, 40}, Rgb{40, 90, 200}, Rgb{30, 150, 60}, std::nullopt};
// The lines' widths likewise: the last, the total's with the energies, wider.
inline constexpr std::array<int, kMostSeries> kGraphLineWidths{1, 1, 1, 2};

// An axis: values from low to high over `length` pixels from `start`,
// rising with the pixels or, `downward` (rows up a screen), falling.
class Axis {
 public:
  Axis() : Axis(0, 1, 0, 1, false) {}
  Axis(double low, double high, int start, int length, bool downward)
      : low_(low),
        high_(high),
        size_(high - low),
        origin_(downward ? high : low),
        sign_(downward ? -1 : 1),
        length_(length),
        start_(start) {}
  // The pixel of a value, rounded to the nearest: its share of the way
  // from the start, (v - low) / (high - low) or (high - v) / (high - low)
  // downward, times the length.
  int Pixel(double v) const {
    return start_ + int(std::lround((v - origin_) * sign_ / size_ * length_));
  }
  // How far along the axis a pixel stands, from 0 to 1.
  double Share(int pixel) const {
    return std::clamp(double(pixel - start_) / std::max(1, int(length_)), 0.0, 1.0);
  }
  friend bool operator==(const Axis& a, const Axis& b) {
    return a.low_ == b.low_ && a.high_ == b.high_ && a.sign_ == b.sign_ && a.length_ == b.length_ &&
           a.start_ == b.start_;
  }

 private:
  double low_, high_, size_, origin_, sign_, length_;
  int start_;
};

// What is laid out: the graph's span, as Graph gives it.
struct GraphSpan {
  std::uint64_t first = 0, axisLast = 0, stride = 1, shownTick = 0, timelineFirst = 0;
  GraphChoice choice = GraphChoice::Energies();
  std::vector<QuantityRow> values;
  QuantityRow shown{};
  Extent up, across;
  // The marks A and B: their ticks and rows, where they stand.
  std::array<std::optional<std::uint64_t>, 2> markTicks;
  std::array<std::optional<QuantityRow>, 2> markRows;
  // The ticks within the span that hold a moment.
  std::vector<std::uint64_t> moments;
  static GraphSpan Of(const Graph& graph);
};

struct PlotPoint {
  int x, y;
  bool operator==(const PlotPoint&) const = default;
};

// A round value on an axis: where it stands (the column across, the row
// up) and its figure.
struct AxisLabel {
  int at;
  std::string figure;
  bool operator==(const AxisLabel&) const = default;
};

struct GraphLayout {
  // Where a line has no point: a value past the range, drawn as nothing.
  static constexpr int kNoPoint = std::numeric_limits<int>::min();
  int left = 0, top = 0, right = 0, bottom = 0;  // the plot's inside
  std::size_t series = 0;
  std::array<std::vector<PlotPoint>, kMostSeries> lines;
  // The tick shown: its point on each line (kNoPoint for none), and its
  // column where the graph goes across the time (-1 otherwise).
  std::array<PlotPoint, kMostSeries> dots{};
  int shownX = -1;
  // The marks A and B likewise: their columns over the time (-1 where
  // they stand off the axis or are not set), and their points.
  std::array<int, 2> abX{-1, -1};
  std::array<std::array<PlotPoint, kMostSeries>, 2> abPoints{};
  // Over the time, the columns of the moments, marked under the plot.
  std::vector<int> momentX;
  // The zero lines, kNoPoint where zero is out of range.
  int zeroY = kNoPoint, zeroX = kNoPoint;
  std::vector<AxisLabel> acrossLabels, upLabels;
  std::string acrossTitle, upTitle;
  // A line a quantity up, in its colour: its name and its value at the
  // tick shown ("m1.y 131.2").
  std::array<std::string, kMostSeries> legend;
  // The scale up, and across for a plot of one quantity against another
  // (over the time, the ticks from first to axisLast).
  double low = 0, high = 1, acrossLow = 0, acrossHigh = 1;
  bool overTime = true;
  std::uint64_t first = 0, axisLast = 0;
  // The axes that map values to pixels: across (the ticks over the time)
  // and up.
  Axis acrossAxis, upAxis;
  // How it is drawn, in every front end: each line's colour (none: the
  // text's own) and width, the width of the line at the tick shown, and
  // the radius of the dots and squares that mark points.
  std::array<std::optional<Rgb>, kMostSeries> colours = kGraphColours;
  std::array<int, kMostSeries> widths = kGraphLineWidths;
  int shownWidth = kGraphShownWidth, dotRadius = kGraphDotRadius;
};

// In a plot `width` by `height` pixels.
GraphLayout LayGraph(const GraphSpan& span, int width, int height);

// What to paint again from `before` to `after`: all of it where the axes,
// the scale or the words changed, the numbers below the plot where only
// they moved (a graph over the time that scrolled), and the columns, left
// to right, of the segments either side of a point that moved, came or
// went, and of the marks; nothing where no pixel changes.
struct ChangedColumns {
  bool all = false;
  bool below = false;
  std::optional<std::pair<int, int>> span;  // none: no column changes
};
ChangedColumns ColumnsChanged(const GraphLayout& before, const GraphLayout& after);

// A rectangle of a plot's pixels.
struct PlotRect {
  int x, y, width, height;
  friend bool operator==(const PlotRect&, const PlotRect&) = default;
};
// What a front end paints again of a plot `width` by `height` pixels: all
// of it, or the numbers below the plot and the columns that changed, with
// room for the dots and squares that mark them; nothing where no pixel
// changes.
struct GraphRepaint {
  bool all = false;
  std::optional<PlotRect> below, columns;
  bool any() const { return all || below || columns; }
};
GraphRepaint RepaintOf(const ChangedColumns& changed, const GraphLayout& laid, int width,
                       int height);

// The tick a point of the plot takes the program to: over the time, the
// tick under its column; otherwise that of the drawn point nearest it,
// within kGraphReach pixels (none farther). At most `last`.
std::optional<std::uint64_t> TickAtPoint(const GraphSpan& span, const GraphLayout& laid,
                                         std::uint64_t last, int x, int y);

// Round values for an axis from `low` to `high` at most `most` of them
// apart: 1, 2 or 5 times a power of ten, the range rounded out to them.
struct RoundScale {
  double low, high, step;
};
RoundScale RoundOut(Extent extent, int most);

}  // namespace elastica
