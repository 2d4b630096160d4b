#include "view/frame_shapes.h"

#include <algorithm>

namespace elastica {

Shape::Box Shape::Bounds() const {
  if (kind == Kind::Circle) {
    return {double(a) - c, double(b) - c, double(a) + c, double(b) + c};
  }
  return {std::min<double>(a, c), std::min<double>(b, d), std::max<double>(a, c),
          std::max<double>(b, d)};
}

void ShapeList::SortFrom(std::size_t first) {
  // In place, by insertion: a few dozen shapes, nearly in order already,
  // and nothing allocated for them.
  for (std::size_t i = first + 1; i < shapes_.size(); ++i) {
    const Shape shape = shapes_[i];
    std::size_t j = i;
    for (; j > first && shapes_[j - 1].ink > shape.ink; --j) shapes_[j] = shapes_[j - 1];
    shapes_[j] = shape;
  }
}

}  // namespace elastica
