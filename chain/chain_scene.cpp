#include "chain/chain_scene.h"

#include <array>

#include "core/lay_walls.h"

namespace elastica {

namespace {

constexpr SlotIndex kChainLinks = 4;
constexpr float kLinkMass = 1.0f;
constexpr float kLinkStiffness = 0.2f;
constexpr float kLinkDamping = 0.2f;
constexpr float kLinkRestLength = 40.0f;  // pixels, the masses' spacing
constexpr float kWallFriction = 0.7f;
constexpr float kWallBounce = 0.6f;
constexpr float kChainX = 300.0f;

// Masses 0 (lowest) to 3, then the anchor; 40 pixels apart.
constexpr std::array<float, kChainLinks + 1> kMassY{360, 320, 280, 240, 200};

// Spring 0 ties the anchor to mass 3; the others run down the chain.
constexpr std::array<std::array<SlotIndex, 2>, kChainLinks> kLinkEnds{
    {{4, 3}, {3, 2}, {2, 1}, {1, 0}}};

// A 700 by 500 box, clockwise on screen.
constexpr std::array<WallLine, kWallsInUse> kWallLines{{
    {0, 0, 700, 0},
    {700, 0, 700, 500},
    {700, 500, 0, 500},
    {0, 500, 0, 0},
}};

}  // namespace

void BuildChainScene(World& world) {
  for (SlotIndex i = 0; i < kChainLinks; ++i) {
    world.Masses[i].Mass = kLinkMass;
  }
  for (SlotIndex s = 0; s < kChainLinks; ++s) {
    Spring& spring = world.Springs[s];
    spring.Damping = kLinkDamping;
    spring.Stiffness = kLinkStiffness;
    spring.RestLength = kLinkRestLength;
  }
  for (SlotIndex i = 0; i <= kChainAnchor; ++i) {
    world.Masses[i].Position.x = kChainX;
    world.Masses[i].Position.y = kMassY[std::size_t(i)];
  }
  for (SlotIndex s = 0; s < kChainLinks; ++s) {
    world.Springs[s].EndA = kLinkEnds[std::size_t(s)][0];
    world.Springs[s].EndB = kLinkEnds[std::size_t(s)][1];
  }
  LayWalls(world.Walls, kWallLines, kWallFriction, kWallBounce);
}

}  // namespace elastica
