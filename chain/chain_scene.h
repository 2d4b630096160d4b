// The hanging chain: four free masses on four springs below a fixed anchor.
#pragma once

#include "core/world.h"

namespace elastica {

// The anchor's slot; it is never integrated and can never be grabbed.
inline constexpr SlotIndex kChainAnchor = 4;

// Fills the chain's slots with constants; every other field is left alone.
void BuildChainScene(World& world);

}  // namespace elastica
