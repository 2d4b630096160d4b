// A surface that draws nothing: for running the programs headless.
#pragma once

#include "view/draw_surface.h"

namespace elastica {

class NullSurface final : public DrawSurface {
 public:
  void Clear() override {}
  void Circle(float, float, float) override {}
  void Line(float, float, float, float) override {}
};

}  // namespace elastica
