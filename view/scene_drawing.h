// Drawing the world's tables on a surface. Nothing here clears the surface.
#pragma once

#include "core/world.h"
#include "view/draw_surface.h"

namespace elastica {

// Radius of the circle drawn at every spring end, pixels.
inline constexpr float kMassRadius = 10.0f;

// A circle at EndA, a circle at EndB, then the line between them.
void DrawSpring(const World& world, const Spring& spring, DrawSurface& surface);

void DrawWall(const Wall& wall, DrawSurface& surface);

struct SceneForm {
  SlotIndex springsDrawn;
  SlotIndex wallsDrawn;
};

inline constexpr SceneForm kBoxScene{.springsDrawn = 6, .wallsDrawn = 4};
inline constexpr SceneForm kChainScene{.springsDrawn = 4, .wallsDrawn = 0};

// Springs in slot order, then walls in slot order.
void DrawScene(const World& world, const SceneForm& form, DrawSurface& surface);

}  // namespace elastica
