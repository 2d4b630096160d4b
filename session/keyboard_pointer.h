// The picture in the keyboard's hands: keys that put a pointer of their own
// on a mass, move it and press with it, as the ordinary commands a mouse
// gives, so that a keyboard session records and replays as any other.
#pragma once

#include <cstdint>
#include <optional>

#include "core/world.h"
#include "programs/command.h"

namespace elastica {

enum class PictureKey : std::uint8_t {
  Mass1,
  Mass2,
  Mass3,
  Mass4,  // 1 to 4: onto the centre of a free mass
  Left,
  Right,
  Up,
  Down,   // the arrows: 4 pixels, or 16 with Shift
  Press,  // Space or Enter: press there, and again release
  // The session's, not the pointer's:
  Pause,           // P: the ticks stop, and again go on
  StepForward,     // .: paused, one tick on
  StepBack,        // ,: paused, one tick back
  Slower,          // <: half the speed, down to an eighth
  Faster,          // >: twice the speed, up to four times
  First,           // Home: paused at the timeline's first tick
  Last,            // End: paused at its last
  Energy,          // E: the energy view shown, and again hidden (the front end's)
  PreviousMoment,  // [: paused at the moment before the tick shown
  NextMoment,      // ]: paused at the moment after it
  Stopwatch,       // S: the stopwatch started, and again stopped, at the tick shown
  Names,           // L: the masses' names shown over the scene, and again hidden
  Trails,          // T: their trails
  Arrows,          // A: their arrows
};

// Pixels an arrow moves the keyboard's pointer, and with Shift.
inline constexpr float kKeyStep = 4.0f, kKeyBigStep = 16.0f;

struct KeyPoint {
  float x, y;  // pixels of the picture
};

class KeyboardPointer {
 public:
  // The command a key gives the program; none before a pointer is on the
  // picture. masses: where the free masses are now; dragging: whether the
  // program holds a mass now, whoever took hold of it, so that Press lets
  // go of what is held and takes hold of what is not, after a change of
  // rules, a restart or a replay's end as much as after its own press.
  std::optional<Command> Key(PictureKey key, bool big, const MassTable& masses, bool dragging);

  // Whether Key gives the key a command: the arrows and Press only once a
  // pointer is on the picture.
  bool Acts(PictureKey key) const {
    return key <= PictureKey::Mass4 || (key <= PictureKey::Press && at_.has_value());
  }

  // Where the keyboard's pointer is, once a key has put it on the picture.
  const std::optional<KeyPoint>& at() const { return at_; }

 private:
  std::optional<KeyPoint> at_;
};

}  // namespace elastica
