// What the options panel says of its boxes: each box's default, the range
// in which the square holds together at the other defaults, and which
// values the picture names when the motion runs out of range.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/world.h"
#include "wobble/box_program.h"

namespace elastica {

// Where the square holds together with one box changed and the others at
// their first texts: from a Set on, for a minute, no step is undone and
// every spring stays between half and one and a half times its rest
// length (measured, and held by tests/box_options_test.cpp).
struct HoldingRange {
  std::string_view low, high;
};
inline constexpr std::array<HoldingRange, kOptionBoxes> kHoldingRanges{{
    {"0.7", "13"},    // Weight
    {"0", "1.2"},     // Friction
    {"0", "1.7"},     // Bounce
    {"0", "0.35"},    // Damping
    {"0.01", "0.6"},  // Spring K
    {"0", "0.55"},    // Gravity
}};

// "Default 0.2; the square holds together from 0 to 0.35 at the other
// defaults." for box 3, Damping.
std::string OptionHelp(int box);

// The parameters outside their ranges, each named with the text it was
// set from ("Damping 0.4 is over 0.35, Weight 1e39 is over 13"; a long
// text cut short); empty where none is.
std::string OptionsPastRanges(const Params& params,
                              const std::array<std::string_view, kOptionBoxes>& texts);

// What the picture says while the step stands undone: the parameters
// outside their ranges named ("The motion ran out of range: Damping 0.4
// is over 0.35. Change the options and click Set."), a weight of 0 as
// what it is, else that the options are to be changed.
std::string BoxUndoneNotice(const Params& params, std::string_view outside);

}  // namespace elastica
