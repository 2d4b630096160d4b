#include "view/scene_drawing.h"

namespace elastica {

void DrawSpring(const World& world, const Spring& spring, DrawSurface& surface) {
  const Vector3 a = world.Masses[spring.EndA].Position;
  const Vector3 b = world.Masses[spring.EndB].Position;
  surface.Circle(a.x, a.y, kMassRadius);
  surface.Circle(b.x, b.y, kMassRadius);
  surface.Line(a.x, a.y, b.x, b.y);
}

void DrawWall(const Wall& wall, DrawSurface& surface) {
  surface.Line(wall.Start.x, wall.Start.y, wall.End.x, wall.End.y);
}

void DrawScene(const World& world, const SceneForm& form, DrawSurface& surface) {
  for (SlotIndex s = 0; s < form.springsDrawn; ++s) {
    DrawSpring(world, world.Springs[s], surface);
  }
  for (SlotIndex w = 0; w < form.wallsDrawn; ++w) {
    DrawWall(world.Walls[w], surface);
  }
}

}  // namespace elastica
