// Numbers drawn in lines, as a seven-segment display draws them: names and
// figures on the picture that are shapes like the rest of it, so that they
// are drawn, compared and put on the screen the same way in every front end.
#pragma once

#include <string_view>

#include "view/draw_surface.h"

namespace elastica {

// A digit's box, pixels, and the room from one digit's left to the next's.
inline constexpr float kDigitWidth = 5.0f;
inline constexpr float kDigitHeight = 8.0f;
inline constexpr float kDigitAdvance = 8.0f;

// Draws the digits and points of `text` from (left, top) rightwards, each
// in kDigitWidth by kDigitHeight; any other character leaves its room blank.
void DrawDigits(std::string_view text, float left, float top, DrawSurface& surface);

}  // namespace elastica
