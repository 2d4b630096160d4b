#include "desktop/graph_place.h"

#include <algorithm>

namespace elastica {

namespace {

// `at` moved inside [low, high], or to low where the span is too small.
int Within(int at, int low, int high) { return std::max(low, std::min(at, high)); }

}  // namespace

QPoint GraphViewPlace(const QRect& frame, const QSize& size, const QRect& room) {
  const int lastX = room.right() - size.width() + 1;
  const int lastY = room.bottom() - size.height() + 1;
  const int besideY = Within(frame.top(), room.top(), lastY);
  const int alongX = Within(frame.left(), room.left(), lastX);
  if (frame.right() + 1 <= lastX) return {frame.right() + 1, besideY};
  if (frame.left() - size.width() >= room.left()) return {frame.left() - size.width(), besideY};
  if (frame.bottom() + 1 <= lastY) return {alongX, frame.bottom() + 1};
  if (frame.top() - size.height() >= room.top()) return {alongX, frame.top() - size.height()};
  // No room beside it: over the half the window stands less in.
  const bool leftHalf = frame.center().x() >= room.center().x();
  return {Within(leftHalf ? room.left() : lastX, room.left(), lastX), besideY};
}

}  // namespace elastica
