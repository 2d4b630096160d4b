// The names and arrows over the scene, drawn as lines: small fixtures whose
// every line is worked out by hand.
#include "view/picture_marks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "view/stroke_digits.h"

namespace elastica {
namespace {

Shape LineOf(Ink ink, float x1, float y1, float x2, float y2) {
  return {Shape::Kind::Line, ink, x1, y1, x2, y2};
}

TEST(StrokeDigits, DrawTheirSegmentsInTheirBox) {
  ShapeList list;
  DrawDigits("1.7", 100, 50, list);
  // 1: the two right segments; the point at the foot of the next room,
  // which is half a digit's; 7: the top and the two right ones.
  const std::vector<Shape> expected{
      LineOf(Ink::Scene, 105, 50, 105, 54), LineOf(Ink::Scene, 105, 54, 105, 58),
      LineOf(Ink::Scene, 108, 58, 109, 58), LineOf(Ink::Scene, 112, 50, 117, 50),
      LineOf(Ink::Scene, 117, 50, 117, 54), LineOf(Ink::Scene, 117, 54, 117, 58),
  };
  EXPECT_EQ(list.shapes(), expected);
}

TEST(PictureMarks, AnArrowHasAHeadOnceItIsLongEnoughToShowOne) {
  World world{};
  world.Masses[0].Position = {100, 200, 0};
  world.Masses[0].Velocity = {5, 0, 0};  // 20 px: a shaft and a head
  world.Masses[1].Position = {300, 200, 0};
  world.Masses[1].Velocity = {0, -2, 0};  // 8 px: a shaft alone
  ShapeList list;
  DrawArrows(world, SceneForm{.springsDrawn = 0, .wallsDrawn = 0}, list);
  // The head's sides, 5 px long at 0.45 rad either side of the shaft,
  // back from its tip: cos 0.45 = 0.9004471, sin 0.45 = 0.4349655.
  const float sideX = float(120.0 - 5.0 * 0.9004471023526769);
  const float sideY = float(5.0 * 0.43496553411123023);
  ASSERT_GE(list.shapes().size(), 4u);
  EXPECT_EQ(list.shapes()[0], LineOf(Ink::Velocity, 100, 200, 120, 200));
  EXPECT_EQ(list.shapes()[1], LineOf(Ink::Velocity, 120, 200, sideX, 200.0f + sideY));
  EXPECT_EQ(list.shapes()[2], LineOf(Ink::Velocity, 120, 200, sideX, 200.0f - sideY));
  EXPECT_EQ(list.shapes()[3], LineOf(Ink::Velocity, 300, 200, 300, 192));
  // No springs, no pull: then the scale's two arrows and their figures.
  for (std::size_t i = 4; i < list.shapes().size(); ++i) {
    EXPECT_NE(list.shapes()[i].ink, Ink::Scene);
  }
}

TEST(PictureMarks, TheAnchorIsMountedAndTheChainHasAFloorLineAtGravitysZero) {
  World world{};
  world.Masses[4].Position = {300, 40, 0};
  ShapeList chain, box;
  DrawNames(world, SceneForm{.springsDrawn = 4, .wallsDrawn = 0}, SlotIndex(4), chain);
  DrawNames(world, SceneForm{.springsDrawn = 6, .wallsDrawn = 4}, std::nullopt, box);
  const auto has = [](const ShapeList& list, const Shape& shape) {
    for (const Shape& s : list.shapes()) {
      if (s == shape) return true;
    }
    return false;
  };
  // The mount's bar 14 px above the anchor's centre, joined to its circle.
  EXPECT_TRUE(has(chain, LineOf(Ink::Name, 288, 26, 312, 26)));
  EXPECT_TRUE(has(chain, LineOf(Ink::Name, 300, 30, 300, 26)));
  EXPECT_FALSE(has(box, LineOf(Ink::Name, 288, 26, 312, 26)));
  // The floor's line, dashed, where the chain draws none.
  EXPECT_TRUE(has(chain, LineOf(Ink::Name, 0, 500, 6, 500)));
  EXPECT_FALSE(has(box, LineOf(Ink::Name, 0, 500, 6, 500)));
  for (const Shape& s : chain.shapes()) EXPECT_EQ(s.ink, Ink::Name);
}

}  // namespace
}  // namespace elastica
