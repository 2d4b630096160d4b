#include "desktop/retained_picture.h"

#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace elastica {

QPen ShapePen(QColor colour, qreal devicePixelRatio) {
  // A pen of one picture's pixel is less than a device pixel below a ratio
  // of 1, and would draw nothing: there, one device pixel.
  return QPen(colour, devicePixelRatio < 1 ? 0.0 : 1.0);
}

QColor InkColour(Ink ink, QColor background, QColor foreground) {
  switch (ink) {
    case Ink::Trail0:
    case Ink::Trail1:
    case Ink::Trail2:
    case Ink::Trail3: {
      // The oldest a fifth of the way from the background, the newest four.
      const double share = double(int(ink) + 1) / (kTrailShades + 1);
      const auto mix = [share](int from, int to) {
        return int(std::lround(from + (to - from) * share));
      };
      return QColor(mix(background.red(), foreground.red()),
                    mix(background.green(), foreground.green()),
                    mix(background.blue(), foreground.blue()));
    }
    case Ink::Velocity:
      return QColor(0x1e, 0x6f, 0xd9);
    case Ink::Pull:
      return QColor(0xd0, 0x2b, 0x45);
    case Ink::Scene:
    case Ink::Name:
      break;
  }
  return foreground;
}

namespace {

// Pixels around a shape's outline that its 1-pixel pen may reach.
constexpr double kPenReach = 2.0;
// Beyond this many pixels from the image a line is clipped before drawing, so
// that the rasteriser never sees coordinates far outside its range.
constexpr qreal kFarAway = 65536.0;
// Room for the areas of every shape of a frame, before and after.
constexpr std::size_t kAreasRoom = 2 * ShapeList::kRoom;
// The screen is told of changes in tiles of this many device pixels a side:
// at rest the square changes some 150 pixels a frame along its outlines,
// which its shapes' boxes would send as 10,000.
constexpr int kTile = 16;
// A shape that has stood unchanged for this many frames (a second: a wall,
// or a chain at rest) goes into the background, and is drawn no more.
constexpr int kStillFrames = 64;

// Clips the segment to the box (Liang-Barsky); false when nothing is left.
bool ClipToBox(QPointF& a, QPointF& b, const QRectF& box) {
  const qreal dx = b.x() - a.x(), dy = b.y() - a.y();
  qreal t0 = 0.0, t1 = 1.0;
  const qreal p[4] = {-dx, dx, -dy, dy};
  const qreal q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(),
                      box.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const qreal t = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const QPointF start = a;
  a = start + QPointF(dx, dy) * t0;
  b = start + QPointF(dx, dy) * t1;
  return true;
}

// Whether the box, grown by the pen's reach, meets the area; boxes of no
// width or height (straight lines) count.
bool Meets(const Shape::Box& box, const QRectF& area) {
  return box.left - kPenReach <= area.right() && box.right + kPenReach >= area.left() &&
         box.top - kPenReach <= area.bottom() && box.bottom + kPenReach >= area.top();
}

// A pixel of an image (Format_RGB32), from which its row and the rows below
// it follow at Stride: the images' own row functions check, and detach, on
// every call, and an area is hundreds of rows a frame.
const QRgb* PixelAt(const QImage& image, int x, int y) {
  return reinterpret_cast<const QRgb*>(image.constBits() + qsizetype(y) * image.bytesPerLine()) + x;
}
QRgb* PixelAt(QImage& image, int x, int y) {
  return reinterpret_cast<QRgb*>(image.bits() + qsizetype(y) * image.bytesPerLine()) + x;
}
qsizetype Stride(const QImage& image) { return image.bytesPerLine() / qsizetype(sizeof(QRgb)); }

void CopyArea(const QImage& from, QImage& to, const QRect& area) {
  const auto bytes = std::size_t(area.width()) * sizeof(QRgb);
  const QRgb* source = PixelAt(from, area.left(), area.top());
  QRgb* target = PixelAt(to, area.left(), area.top());
  const qsizetype sourceStride = Stride(from), targetStride = Stride(to);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    std::memcpy(target, source, bytes);
    source += sourceStride;
    target += targetStride;
  }
}

// At least `size` of room, grown as a push_back grows it: an assignment
// grows a vector only to what it assigns, which for a frame one shape
// longer every tick (a trail growing) is an allocation every tick.
template <typename Vector>
void RoomFor(Vector& vector, std::size_t size) {
  if (vector.capacity() < size) vector.reserve(std::max(size, 2 * vector.capacity()));
}

// Room for the painted areas' pixels as they were, so that only what
// changed goes to the screen: 256 KiB, a frame's moving shapes many times
// over. Beyond it every painted area counts as changed.
constexpr std::size_t kBeforeRoom = std::size_t(1) << 16;

}  // namespace

RetainedPicture::RetainedPicture() {
  shown_.reserve(ShapeList::kRoom);
  ages_.reserve(ShapeList::kRoom);
  agesBefore_.reserve(ShapeList::kRoom);
  still_.reserve(ShapeList::kRoom);
  stillNow_.reserve(ShapeList::kRoom);
  differ_.reserve(kAreasRoom);
  before_.resize(kBeforeRoom);
  painted_.reserve(kAreasRoom);
}

void RetainedPicture::Reset(QSize size, qreal devicePixelRatio, QColor background,
                            QColor foreground) {
  if (size == size_ && devicePixelRatio == dpr_ && background == background_ &&
      foreground == foreground_ && !image_.isNull()) {
    return;
  }
  size_ = size;
  dpr_ = devicePixelRatio;
  background_ = background;
  foreground_ = foreground;
  for (std::size_t ink = 0; ink < pens_.size(); ++ink) {
    pens_[ink] = ShapePen(InkColour(Ink(ink), background_, foreground_), dpr_);
  }
  painter_.reset();
  // Device pixels, with the scale in the painter's own transform: an area
  // is then filled and clipped to the very pixels that it names.
  image_ = QImage((QSizeF(size_) * dpr_).toSize(), QImage::Format_RGB32);
  backdrop_ = QImage(image_.size(), QImage::Format_RGB32);
  still_.clear();
  LayBackdrop();
  tilesAcross_ = (image_.width() + kTile - 1) / kTile;
  changedTiles_.assign(
      std::size_t(tilesAcross_) * std::size_t((image_.height() + kTile - 1) / kTile), false);
  changed_.reserve(changedTiles_.size());
  // What the world sees: the same pixels, read-only, at their density.
  view_ = QImage(image_.constBits(), image_.width(), image_.height(), image_.bytesPerLine(),
                 image_.format());
  view_.setDevicePixelRatio(dpr_);
  whole_ = true;
}

QRect RetainedPicture::AreaOf(const Shape& shape) const {
  const Shape::Box box = shape.Bounds();
  if (!Meets(box, QRectF(QPointF(0, 0), QSizeF(size_)))) return {};
  // Far off the picture, a line's box is no measure of what it covers on
  // it: the picture then stands for it.
  if (std::max({std::abs(box.left), std::abs(box.top), std::abs(box.right), std::abs(box.bottom)}) >
      kFarAway) {
    return image_.rect();
  }
  const QRectF grown(QPointF((box.left - kPenReach) * dpr_, (box.top - kPenReach) * dpr_),
                     QPointF((box.right + kPenReach) * dpr_, (box.bottom + kPenReach) * dpr_));
  return grown.toAlignedRect().intersected(image_.rect());
}

const std::vector<QRect>& RetainedPicture::Show(const std::vector<Shape>& frame) {
  painted_.clear();
  Age(frame);
  // So many shapes differ (a long trail after a seek) that finding their
  // areas would cost more than painting it all.
  if (differ_.size() > kAreasRoom) whole_ = true;
  const bool whole = whole_;
  if (whole) {
    painted_.push_back(image_.rect());
    whole_ = false;
  } else {
    for (const Shape& shape : differ_) {
      const QRect area = AreaOf(shape);
      if (!area.isEmpty() && std::find(painted_.begin(), painted_.end(), area) == painted_.end()) {
        painted_.push_back(area);
      }
    }
  }
  RoomFor(shown_, frame.size());
  shown_ = frame;
  if (painted_.empty()) return painted_;
  MergeOverlaps();
  const bool kept = !whole && KeepBefore();
  Paint(frame);
  // Only the pixels that now look otherwise are news for the screen: a
  // shape that moved by less than a pixel may change none.
  if (kept) ChangedTiles();
  for (QRect& area : painted_) area = DeviceIndependent(area);
  return painted_;
}

bool RetainedPicture::KeepBefore() {
  std::size_t pixels = 0;
  for (const QRect& area : painted_)
    pixels += std::size_t(area.width()) * std::size_t(area.height());
  if (pixels > kBeforeRoom) return false;
  QRgb* kept = before_.data();
  const qsizetype stride = Stride(image_);
  for (const QRect& area : painted_) {
    const auto bytes = std::size_t(area.width()) * sizeof(QRgb);
    const QRgb* row = PixelAt(std::as_const(image_), area.left(), area.top());
    for (int y = area.top(); y <= area.bottom(); ++y) {
      std::memcpy(kept, row, bytes);
      kept += area.width();
      row += stride;
    }
  }
  return true;
}

bool RetainedPicture::SameAsBefore(std::size_t areaIndex, std::size_t areaStart,
                                   const QRect& part) const {
  const QRect& area = painted_[areaIndex];
  const auto bytes = std::size_t(part.width()) * sizeof(QRgb);
  const QRgb* now = PixelAt(image_, part.left(), part.top());
  const QRgb* was = before_.data() + areaStart +
                    std::size_t(part.top() - area.top()) * std::size_t(area.width()) +
                    std::size_t(part.left() - area.left());
  const qsizetype stride = Stride(image_);
  for (int y = part.top(); y <= part.bottom(); ++y) {
    if (std::memcmp(now, was, bytes) != 0) return false;
    now += stride;
    was += area.width();
  }
  return true;
}

void RetainedPicture::ChangedTiles() {
  auto tile = [](int tx, int ty) { return QRect(tx * kTile, ty * kTile, kTile, kTile); };
  // Within the areas painted, whose pixels before_ holds one after another.
  changed_.clear();
  std::size_t areaStart = 0;
  for (std::size_t k = 0; k < painted_.size(); ++k) {
    const QRect& area = painted_[k];
    for (int ty = area.top() / kTile; ty <= area.bottom() / kTile; ++ty) {
      for (int tx = area.left() / kTile; tx <= area.right() / kTile; ++tx) {
        const std::size_t at = std::size_t(ty) * std::size_t(tilesAcross_) + std::size_t(tx);
        if (!changedTiles_[at] && !SameAsBefore(k, areaStart, tile(tx, ty).intersected(area))) {
          changedTiles_[at] = true;
          changed_.push_back(at);
        }
      }
    }
    areaStart += std::size_t(area.width()) * std::size_t(area.height());
  }
  // Each run of changed tiles along a row is one area.
  std::sort(changed_.begin(), changed_.end());
  painted_.clear();
  for (std::size_t i = 0; i < changed_.size();) {
    const std::size_t first = changed_[i];
    std::size_t last = first;
    changedTiles_[first] = false;
    const std::size_t rowEnd = (first / std::size_t(tilesAcross_) + 1) * std::size_t(tilesAcross_);
    for (++i; i < changed_.size() && changed_[i] == last + 1 && changed_[i] < rowEnd; ++i) {
      last = changed_[i];
      changedTiles_[last] = false;
    }
    const auto x = [this](std::size_t at) { return int(at % std::size_t(tilesAcross_)); };
    const auto y = [this](std::size_t at) { return int(at / std::size_t(tilesAcross_)); };
    painted_.push_back(
        (tile(x(first), y(first)) | tile(x(last), y(last))).intersected(image_.rect()));
  }
}

void RetainedPicture::MergeOverlaps() {
  // Two areas become the box around both when that box is no larger than
  // the two together: fewer, larger areas, with hardly a pixel more.
  auto size = [](const QRect& r) { return qint64(r.width()) * r.height(); };
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < painted_.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < painted_.size(); ++j) {
        const QRect both = painted_[i] | painted_[j];
        if (size(both) <= size(painted_[i]) + size(painted_[j])) {
          painted_[i] = both;
          painted_.erase(painted_.begin() + std::ptrdiff_t(j));
          merged = true;
          break;
        }
      }
    }
  }
}

void RetainedPicture::Age(const std::vector<Shape>& frame) {
  // Each shape of the frame is matched with the same shape of the frame
  // before while one is left (a mass is drawn once for each of its
  // springs), and is as old as it, plus one; a new one starts at 0. Those
  // left unmatched on either side are the shapes that differ. A trail's
  // shapes never count as still: they go one by one as the trail moves on,
  // and each would lay the backdrop again.
  agesBefore_.swap(ages_);
  RoomFor(ages_, frame.size());
  ages_.assign(frame.size(), 0);
  differ_.clear();
  RoomFor(taken_, shown_.size());
  taken_.assign(shown_.size(), 0);
  // The search goes on from the last shape matched: a trail that grew by
  // a segment at one end and lost one at the other is the same shapes in
  // the same order, found one after another.
  std::size_t from = 0;
  for (std::size_t i = 0; i < frame.size(); ++i) {
    bool matched = false;
    for (std::size_t n = 0; n < shown_.size() && !matched; ++n) {
      const std::size_t j = (from + n) % shown_.size();
      if (taken_[j] == 0 && shown_[j] == frame[i]) {
        taken_[j] = 1;
        matched = true;
        ages_[i] = std::min(agesBefore_[j] + 1,
                            frame[i].ink < Ink::Scene ? kStillFrames - 1 : kStillFrames);
        from = j + 1;
      }
    }
    if (!matched) differ_.push_back(frame[i]);
  }
  for (std::size_t j = 0; j < shown_.size(); ++j) {
    if (taken_[j] == 0) differ_.push_back(shown_[j]);
  }
  stillNow_.clear();
  for (std::size_t i = 0; i < frame.size(); ++i) {
    if (ages_[i] >= kStillFrames) stillNow_.push_back(frame[i]);
  }
  if (stillNow_ != still_) {
    still_.swap(stillNow_);
    LayBackdrop();
  }
}

void RetainedPicture::LayBackdrop() {
  backdrop_.fill(background_);
  QPainter painter(&backdrop_);
  painter.setBrush(Qt::NoBrush);
  painter.setTransform(QTransform::fromScale(dpr_, dpr_));
  std::optional<Ink> pen;
  for (const Shape& shape : still_) Draw(painter, shape, pen);
}

QPainter& RetainedPicture::Painter() {
  if (!painter_) {
    painter_.emplace(&image_);
    pen_.reset();
    painter_->setBrush(Qt::NoBrush);
    painter_->setTransform(QTransform::fromScale(dpr_, dpr_));
  }
  return *painter_;
}

void RetainedPicture::Paint(const std::vector<Shape>& frame) {
  // Every area first: a shape drawn over two of them must not be laid over.
  for (const QRect& area : painted_) CopyArea(backdrop_, image_, area);
  QPainter& painter = Painter();
  // Whole, not clipped to the areas: a clip moves the pixels a line takes
  // near its edge. Beyond the areas a shape drawn again changes nothing of
  // its own ink's, since it is a shape that did not move (one that moved
  // lies within its own area), drawn as it was; what a later ink drew over
  // it there is drawn again after it. Each ink's drawn shapes are kept as
  // the box around them all: it may draw again a shape that needed no
  // drawing, which changes nothing either.
  std::array<std::optional<Shape::Box>, std::size_t(Ink::Name) + 1> drawnOfInk{};
  const auto underDrawn = [&drawnOfInk](const Shape& shape, const Shape::Box& box) {
    // Two pens' reach apart, their pixels may touch.
    constexpr double reach = 2 * kPenReach;
    for (std::size_t k = 0; k < std::size_t(shape.ink); ++k) {
      const std::optional<Shape::Box>& d = drawnOfInk[k];
      if (d && box.left - reach <= d->right && box.right + reach >= d->left &&
          box.top - reach <= d->bottom && box.bottom + reach >= d->top) {
        return true;
      }
    }
    return false;
  };
  for (auto it = frame.begin(); it != frame.end(); ++it) {
    const Shape& shape = *it;
    const Shape::Box box = shape.Bounds();
    const bool under = underDrawn(shape, box);
    // In the backdrop already, unless a fainter ink was drawn over it.
    if (ages_[std::size_t(it - frame.begin())] >= kStillFrames && !under) continue;
    // A mass is drawn once for each spring that ends on it: once will do.
    if (std::find(frame.begin(), it, shape) != it) continue;
    bool meets = under;
    for (std::size_t k = 0; k < painted_.size() && !meets; ++k) {
      const QRect& area = painted_[k];
      meets = Meets(
          box, QRectF(area.x() / dpr_, area.y() / dpr_, area.width() / dpr_, area.height() / dpr_));
    }
    if (!meets) continue;
    Draw(painter, shape, pen_);
    std::optional<Shape::Box>& ofInk = drawnOfInk[std::size_t(shape.ink)];
    if (ofInk) {
      ofInk = Shape::Box{std::min(ofInk->left, box.left), std::min(ofInk->top, box.top),
                         std::max(ofInk->right, box.right), std::max(ofInk->bottom, box.bottom)};
    } else {
      ofInk = box;
    }
  }
}

QRect RetainedPicture::DeviceIndependent(const QRect& area) const {
  return QRectF(area.x() / dpr_, area.y() / dpr_, area.width() / dpr_, area.height() / dpr_)
      .toAlignedRect();
}

void RetainedPicture::Draw(QPainter& painter, const Shape& shape, std::optional<Ink>& pen) const {
  if (pen != shape.ink) {
    painter.setPen(pens_[std::size_t(shape.ink)]);
    pen = shape.ink;
  }
  if (shape.kind == Shape::Kind::Circle) {
    painter.drawEllipse(QPointF(shape.a, shape.b), qreal(shape.c), qreal(shape.c));
    return;
  }
  QPointF a(shape.a, shape.b), b(shape.c, shape.d);
  const bool far =
      std::max({std::abs(a.x()), std::abs(a.y()), std::abs(b.x()), std::abs(b.y())}) > kFarAway;
  const QRectF picture(QPointF(0, 0), QSizeF(size_));
  if (far &&
      !ClipToBox(a, b,
                 picture.adjusted(-2 * kPenReach, -2 * kPenReach, 2 * kPenReach, 2 * kPenReach))) {
    return;
  }
  painter.drawLine(a, b);
}

}  // namespace elastica
