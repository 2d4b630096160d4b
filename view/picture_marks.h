// What a user may choose to see over the scene, drawn from the world as it
// stands: each free mass's name (the key that takes it), the anchor drawn
// fixed, the height gravity's energy counts from, and arrows for each free
// mass's velocity and for the springs' pull on it, with their scale.
#pragma once

#include <optional>

#include "core/world.h"
#include "view/frame_shapes.h"
#include "view/scene_drawing.h"

namespace elastica {

// An arrow's pixels for each px/tick of velocity: where the mass would be
// four ticks on.
inline constexpr double kVelocityArrowTicks = 4.0;
// An arrow's pixels for each unit of force (mass px/tick^2): gravity's pull
// on a mass of 1 in the box (0.1) is 20 pixels.
inline constexpr double kPullArrowScale = 200.0;
// The scale's arrows in the picture's corner, pixels, and what they stand for.
inline constexpr double kScaleArrowLength = 40.0;
inline constexpr char kVelocityScaleText[] = "10";  // px/tick
inline constexpr char kPullScaleText[] = "0.2";     // mass px/tick^2

// The names 1 to 4 beside the free masses, the fixed anchor's mount (in
// the chain, `anchor`), and a 0 at the height gravity's energy counts from
// (with its line, where the scene draws no floor). In Ink::Name.
void DrawNames(const World& world, const SceneForm& form, std::optional<SlotIndex> anchor,
               ShapeList& list);

// Each free mass's velocity (Ink::Velocity) and the pull of the springs
// the scene draws on it (Ink::Pull), then the scale of each, in the
// picture's lower right corner.
void DrawArrows(const World& world, const SceneForm& form, ShapeList& list);

}  // namespace elastica
