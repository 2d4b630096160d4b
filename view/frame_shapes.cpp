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

}  // namespace elastica
