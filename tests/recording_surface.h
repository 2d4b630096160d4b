// A drawing surface that records the calls made on it.
#pragma once

#include <ostream>
#include <vector>

#include "view/draw_surface.h"

namespace elastica::testing {

struct DrawCall {
  enum Kind { kClear, kCircle, kLine } kind;
  // Fields a kind does not use stay 0, which matters because the defaulted equality compares all
  // four: a clear equals any other clear, and a circle carries d = 0.
  float a = 0, b = 0, c = 0, d = 0;  // circle: x, y, radius; line: x1, y1, x2, y2

  friend bool operator==(const DrawCall&, const DrawCall&) = default;
  friend std::ostream& operator<<(std::ostream& os, const DrawCall& call) {
    // Indexed by Kind, so the names must keep the enum's order.
    static const char* const kNames[] = {"clear", "circle", "line"};
    return os << kNames[call.kind] << "(" << call.a << ", " << call.b << ", " << call.c << ", "
              << call.d << ")";
  }
};

// The radius is fixed at 10, so a recorded circle of another radius does not compare equal to one
// built here.
inline DrawCall Circle(float x, float y) { return {DrawCall::kCircle, x, y, 10.0f, 0}; }
inline DrawCall Line(float x1, float y1, float x2, float y2) {
  return {DrawCall::kLine, x1, y1, x2, y2};
}

class RecordingSurface final : public DrawSurface {
 public:
  void Clear() override { calls.push_back({DrawCall::kClear}); }
  void Circle(float x, float y, float radius) override {
    calls.push_back({DrawCall::kCircle, x, y, radius, 0});
  }
  void Line(float x1, float y1, float x2, float y2) override {
    calls.push_back({DrawCall::kLine, x1, y1, x2, y2});
  }

  // Calls are appended in the order made, and a Clear is recorded without emptying the list.
  std::vector<DrawCall> calls;
};

}  // namespace elastica::testing
