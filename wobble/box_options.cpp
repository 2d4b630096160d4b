#include "wobble/box_options.h"

#include "programs/float_text.h"
#include "programs/lenient_number.h"

namespace elastica {

namespace {

// A range's end as a box reads it: the float its text gives when typed.
float AsTyped(std::string_view text) { return float(LenientNumber(text)); }

// The most of a typed text a notice shows.
constexpr std::size_t kMostTypedShown = 24;

std::string_view NameOf(int box) {
  std::string_view label = kOptionLabels[std::size_t(box)];
  label.remove_suffix(1);  // the colon
  return label;
}

}  // namespace

std::string OptionHelp(int box) {
  const HoldingRange& range = kHoldingRanges[std::size_t(box)];
  return "Default " + std::string(kOptionInitialTexts[std::size_t(box)]) +
         "; the square holds together from " + std::string(range.low) + " to " +
         std::string(range.high) + " at the other defaults.";
}

std::string OptionsPastRanges(const Params& params,
                              const std::array<std::string_view, kOptionBoxes>& texts) {
  // Box order, as the panel has them.
  const float values[kOptionBoxes] = {params.Weight,  params.Friction, params.Bounce,
                                      params.Damping, params.SpringK,  params.Gravity};
  std::string outside;
  for (int box = 0; box < kOptionBoxes; ++box) {
    const HoldingRange& range = kHoldingRanges[std::size_t(box)];
    const float value = values[box];
    const bool under = value < AsTyped(range.low);
    const bool over = value > AsTyped(range.high);
    if (!under && !over) continue;
    // As typed, blanks about it aside: 1e39, not the inf it is read as.
    // Only its start is looked at: a Set costs the same whatever a box holds.
    std::string_view typed = texts[std::size_t(box)];
    while (!typed.empty() && IsBlank(typed.front())) typed.remove_prefix(1);
    std::string shown;
    if (typed.size() > kMostTypedShown) {
      // Cut between two characters, not inside one.
      std::size_t cut = kMostTypedShown;
      while (cut > 0 && (static_cast<unsigned char>(typed[cut]) & 0xC0) == 0x80) --cut;
      shown.assign(typed.substr(0, cut));
      shown += "\u2026";
    } else {
      while (!typed.empty() && IsBlank(typed.back())) typed.remove_suffix(1);
      shown.assign(typed);
    }
    if (shown.empty()) {
      char number[kFloatTextRoom];
      shown.assign(number, ShortestText(value, number));
    }
    if (!outside.empty()) outside += ", ";
    outside += std::string(NameOf(box)) + " " + shown + (under ? " is under " : " is over ") +
               std::string(under ? range.low : range.high);
  }
  return outside;
}

std::string BoxUndoneNotice(const Params& params, std::string_view outside) {
  if (params.Weight == 0.0f) return std::string(kBoxWeightlessNotice);
  if (outside.empty()) return std::string(kBoxUndoneNotice);
  return "The motion ran out of range: " + std::string(outside) +
         ". Change the options and click Set.";
}

}  // namespace elastica
