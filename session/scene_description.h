// What a sighted user sees of the scene, in a sentence or two for a screen
// reader: how the masses move, which is held and where, one just flung, the
// masses gone from the picture, and the notice over it. Worked out from the
// world and the drag, tick by tick, and worded anew only when what it says
// changes, at most once a second.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "programs/program.h"
#include "view/pointer_drag.h"

namespace elastica {

// The picture's size, pixels: a mass beyond it is out of sight.
inline constexpr float kPictureWidthPixels = 708.0f, kPictureHeightPixels = 516.0f;

class SceneDescription {
 public:
  enum class Motion : std::uint8_t { Falling, Moving, AtRest, AtRestInCorner };

  // After each tick: the world as the tick left it, and the notice now.
  // Returns whether the wording changed.
  bool Update(const Program& program, const DragState& drag, std::string_view notice);
  // The mass in slot was let go: it was flung.
  void Flung(SlotIndex slot);
  // Every free mass out of the picture for a second.
  bool AllOut() const { return outTicks_ >= kSecond; }

  const std::string& text() const { return text_; }

 private:
  static constexpr int kSecond = 64;  // ticks
  struct Said {
    Scene scene = Scene::Box;
    Motion motion = Motion::Moving;
    int held = -1;  // slot, or -1
    int heldX = 0, heldY = 0;
    int flung = -1;
    bool out = false;
    friend bool operator==(const Said&, const Said&) = default;
  };
  static std::string Words(const Said& said, std::string_view notice);

  int outTicks_ = 0;
  int flung_ = -1;
  int flungTicks_ = 0;
  int sinceWorded_ = kSecond;
  Said said_;
  std::string saidNotice_;  // kept apart: compared, not copied, each tick
  bool worded_ = false;
  std::string text_;
};

}  // namespace elastica
