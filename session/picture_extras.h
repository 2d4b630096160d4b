// What a user may choose to see over the scene: the masses' names, their
// trails, their arrows. None is chosen at first, and then the picture is
// the scene's own.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "session/trails.h"

namespace elastica {

struct PictureExtras {
  bool names = false;
  bool trails = false;
  bool arrows = false;
  bool any() const { return names || trails || arrows; }
  friend bool operator==(const PictureExtras&, const PictureExtras&) = default;
};
// One of them, for what turns one on or off.
using PictureExtra = bool PictureExtras::*;

// The words a command line and a page's address give them in:
// "labels,trails,arrows", any of them in any order; "" or "none" for none.
// None for a list with another word in it.
std::optional<PictureExtras> ReadPictureExtras(std::string_view list);
std::string PictureExtrasText(const PictureExtras& extras);

// The trails' forms a front end offers: a fading path (0) or a strobe every
// so many ticks, in the words both front ends give them ("a fading path",
// "a strobe every 8 ticks").
inline constexpr std::array<int, 8> kStrobeChoices{0, 1, 2, 4, 8, 16, 32, 64};
std::string StrobeWords(int every);

// What the notice says as each is shown or hidden, and the scale of the
// arrows in words, as the picture's corner shows it.
std::string NamesNotice(bool shown);
std::string TrailsNotice(bool shown, const TrailForm& form);
std::string ArrowsNotice(bool shown);
inline constexpr std::string_view kArrowScaleWords =
    "an arrow of 40 px stands for a velocity of 10 px/tick (blue) or a pull of 0.2 (red)";

}  // namespace elastica
