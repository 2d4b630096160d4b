// Where the energy view opens: beside its program's window, inside the
// screen's free area, so that both can be seen and used at once.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace elastica {

// The top left of a view `size` big (its frame included) beside the
// program's window `frame` in the screen's free area `room`: to its right,
// else to its left, below, above, in that order, where it fits whole;
// where none has room, over the half of the screen the window stands less
// in. Always inside `room` as far as the view's size allows, so that its
// title bar can be taken hold of.
QPoint GraphViewPlace(const QRect& frame, const QSize& size, const QRect& room);

}  // namespace elastica
