// The picture's image, retained from frame to frame at a device pixel
// ratio, and painted from a frame's list of shapes: only where the shapes
// that differ from the frame it shows were and now are, and nothing when
// none differ. The walls, which never move, are shapes like the others that
// never differ; what has stood still for a second (the walls, a chain at
// rest) is kept in a backdrop that an area is painted from, and is not
// drawn again.
//
// The image is the same as filling it and drawing every shape again: the
// shapes are drawn without antialiasing in opaque colours, one for each
// ink, in the order of their inks, so drawing one again changes no pixel
// of its ink's; the areas are painted by filling them and drawing every
// shape that meets them, and every shape of a later ink that meets one so
// drawn, which may have drawn over it.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <array>
#include <optional>
#include <vector>

#include "view/frame_shapes.h"

namespace elastica {

// The pen the shapes are drawn with at a device pixel ratio.
QPen ShapePen(QColor colour, qreal devicePixelRatio);
// An ink's colour in a picture of these colours: the scene's and the
// names' in the foreground, a trail's shades between it and the
// background, the arrows' in a blue and a red of their own.
QColor InkColour(Ink ink, QColor background, QColor foreground);

class RetainedPicture {
 public:
  RetainedPicture();

  // size is in device-independent pixels. The image is laid anew, and all
  // of it painted at the next Show, when any of these differ from before.
  void Reset(QSize size, qreal devicePixelRatio, QColor background, QColor foreground);

  // Makes the image the picture of frame. Returns the areas whose pixels it
  // changed, in device-independent pixels: a few small ones for a frame that
  // moved, none for one that did not or moved by too little to show.
  const std::vector<QRect>& Show(const std::vector<Shape>& frame);

  // In device pixels, at the device pixel ratio.
  const QImage& image() const { return view_; }
  qreal devicePixelRatio() const { return dpr_; }

 private:
  // Joins areas that overlap much into one.
  void MergeOverlaps();
  // Keeps the pixels of the areas to be painted, if there is room for them.
  bool KeepBefore();
  bool SameAsBefore(std::size_t areaIndex, std::size_t areaStart, const QRect& part) const;
  // The painted areas become the runs of tiles in which a pixel changed.
  void ChangedTiles();
  // The image's painter, opened the first time and kept open.
  QPainter& Painter();
  // Fills the areas to paint and draws the frame's shapes that meet them.
  void Paint(const std::vector<Shape>& frame);
  // Draws the shape, the painter's pen made its ink's first if `pen` (the
  // ink the pen draws in) is another.
  void Draw(QPainter& painter, const Shape& shape, std::optional<Ink>& pen) const;
  // How long each shape of the frame has stood unchanged, and which differ
  // from the frame shown; a new backdrop when the shapes that stand still
  // are others than before.
  void Age(const std::vector<Shape>& frame);
  // The background with the shapes that stand still drawn on it.
  void LayBackdrop();
  // The area that a shape's pen may reach, in device pixels, within the
  // image; empty when it is wholly off it.
  QRect AreaOf(const Shape& shape) const;
  QRect DeviceIndependent(const QRect& area) const;

  QSize size_;
  qreal dpr_ = 1.0;
  QColor background_;
  QColor foreground_;
  QImage image_;     // painted at a ratio of 1, the painter scaling
  QImage view_;      // image_'s pixels, read-only, at the ratio
  QImage backdrop_;  // the background and what stands still, device pixels
  // Open from the first frame on, across frames: opening one allocates.
  std::optional<QPainter> painter_;
  bool whole_ = true;         // all of the image to paint at the next Show
  std::vector<Shape> shown_;  // the frame the image shows
  std::vector<int> ages_;     // frames each of its shapes has stood unchanged
  std::vector<int> agesBefore_;
  std::vector<char> taken_;  // the shapes shown matched with one of the frame's
  std::optional<Ink> pen_;   // the ink the open painter draws in
  // Each ink's pen at the ratio, made as the colours are set: a pen made
  // anew allocates, and a frame of many inks changes pens many times.
  std::array<QPen, std::size_t(Ink::Name) + 1> pens_;
  std::vector<Shape> still_;  // those in the backdrop
  std::vector<Shape> stillNow_;
  std::vector<Shape> differ_;
  std::vector<QRect> painted_;  // device pixels, then device-independent ones
  std::vector<QRgb> before_;    // their pixels as they were, area after area
  int tilesAcross_ = 0;
  std::vector<bool> changedTiles_;    // row by row; all false between frames
  std::vector<std::size_t> changed_;  // the changed ones' places in it
};

}  // namespace elastica
