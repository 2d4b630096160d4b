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

namespace {

// Those of `from` that `other` has fewer of: each is counted against the
// copies of it in both lists up to it. A frame is a few dozen shapes, so
// counting them over is cheaper than sorting them.
void Unmatched(const std::vector<Shape>& from, const std::vector<Shape>& other,
               std::vector<Shape>& out) {
  for (auto it = from.begin(); it != from.end(); ++it) {
    const auto copiesSoFar = std::count(from.begin(), it + 1, *it);
    if (std::count(other.begin(), other.end(), *it) < copiesSoFar) out.push_back(*it);
  }
}

}  // namespace

void ShapesThatDiffer(const std::vector<Shape>& before, const std::vector<Shape>& after,
                      std::vector<Shape>& differ) {
  differ.clear();
  Unmatched(before, after, differ);
  Unmatched(after, before, differ);
}

}  // namespace elastica
