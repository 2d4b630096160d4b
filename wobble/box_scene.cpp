#include "wobble/box_scene.h"

#include <array>

#include "core/lay_walls.h"

namespace elastica {

namespace {

constexpr SlotIndex kBoxMasses = 4;
constexpr SlotIndex kBoxSprings = 6;
// The diagonals' rest length is sqrt(2) in double times the side, rounded once.
constexpr double kSqrt2 = 1.4142135623730951;
// The square's top-left corner, pixels.
constexpr float kCornerOffset = 1.0f;

struct Ends {
  SlotIndex a;
  SlotIndex b;
};

// Four sides and two diagonals (slots 1 and 5).
constexpr std::array<Ends, kBoxSprings> kSpringEnds{
    {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {1, 3}, {0, 3}}};

// Clockwise on screen, so the inside lies on the negative side of each wall.
// The right-hand wall slants from the top right down to (100, 500).
constexpr std::array<WallLine, kWallsInUse> kWallLines{{
    {0, 0, 700, 0},      // top, left to right
    {700, 0, 100, 500},  // slant, down to the left
    {700, 500, 0, 500},  // bottom, right to left
    {0, 500, 0, 0},      // left, upwards
}};

}  // namespace

void SetDefaultParams(Params& params) {
  params.Weight = 1.0f;
  params.SpringK = 0.2f;
  params.Damping = 0.2f;
  params.Friction = 0.7f;
  params.Bounce = 0.8f;
  params.RestLength = 100.0f;
  params.Gravity = 0.1f;
}

void BuildBoxScene(World& world) {
  const Params& p = world.WorldParams;

  for (SlotIndex i = 0; i < kBoxMasses; ++i) {
    world.Masses[i].Mass = p.Weight;
  }
  for (SlotIndex s = 0; s < kBoxSprings; ++s) {
    Spring& spring = world.Springs[s];
    spring.Damping = p.Damping;
    spring.Stiffness = p.SpringK;
    spring.RestLength = p.RestLength;
  }
  const float diagonal = float(kSqrt2 * double(p.RestLength));
  world.Springs[1].RestLength = diagonal;
  world.Springs[5].RestLength = diagonal;

  const float c = p.RestLength + kCornerOffset;
  const std::array<std::array<float, 2>, kBoxMasses> corners{{
      {kCornerOffset, kCornerOffset},  // top left
      {kCornerOffset, c},              // bottom left
      {c, kCornerOffset},              // top right
      {c, c},                          // bottom right
  }};
  for (SlotIndex i = 0; i < kBoxMasses; ++i) {
    world.Masses[i].Position.x = corners[std::size_t(i)][0];
    world.Masses[i].Position.y = corners[std::size_t(i)][1];
  }

  for (SlotIndex s = 0; s < kBoxSprings; ++s) {
    world.Springs[s].EndA = kSpringEnds[std::size_t(s)].a;
    world.Springs[s].EndB = kSpringEnds[std::size_t(s)].b;
  }
  LayWalls(world.Walls, kWallLines, p.Friction, p.Bounce);
}

}  // namespace elastica
