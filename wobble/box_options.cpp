#include "wobble/box_options.h"

#include "programs/float_text.h"
#include "programs/lenient_number.h"

namespace elastica {

namespace {

// A range's end as a box reads it: the float its text gives when typed.
float AsTyped(std::string_view text) { return float(LenientNumber(text)); }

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

std::string BoxUndoneNotice(const Params& params) {
  if (params.Weight == 0.0f) return std::string(kBoxWeightlessNotice);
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
    char number[kFloatTextRoom];
    outside += outside.empty() ? ": " : ", ";
    outside += std::string(NameOf(box)) + " " + std::string(number, ShortestText(value, number)) +
               (under ? " is under " : " is over ") + std::string(under ? range.low : range.high);
  }
  if (outside.empty()) return std::string(kBoxUndoneNotice);
  return "The motion ran out of range" + outside + ". Change the options and click Set.";
}

}  // namespace elastica
