/*
 * Watches the world tick by tick and keeps a short text of it for a screen reader. Update gathers
 * what there is to say into a Said, compares it with the one last worded, and calls Words only
 * when they differ and a second has passed. The counters for masses out of sight, for a fling and
 * for the time since the last wording all run in ticks, so Update must be called once a tick.
 */
#include "session/scene_description.h"

#include <cmath>
#include <utility>

namespace elastica {

namespace {

// Falling: every mass going down at least this fast.
constexpr float kFalling = 0.05f;

// The edges count as inside. A NaN coordinate fails the comparisons and counts as outside.
bool InPicture(const Vector3& p) {
  return p.x >= 0.0f && p.x <= kPictureWidthPixels && p.y >= 0.0f && p.y <= kPictureHeightPixels;
}

}  // namespace

// A later fling replaces the one before and starts its two seconds, 128 ticks, again.
void SceneDescription::Flung(SlotIndex slot) {
  flung_ = slot;
  flungTicks_ = 2 * kSecond;
}

bool SceneDescription::Update(const Program& program, const DragState& drag,
                              std::string_view notice) {
  const World& world = program.world();
  bool falling = true, anyIn = false, corner = true;
  for (SlotIndex i = 0; i < kFreeMasses; ++i) {
    const PointMass& m = world.Masses[i];
    falling = falling && m.Velocity.y > kFalling;
    anyIn = anyIn || InPicture(m.Position);
    // The lower left of the picture, as y grows downwards.
    corner = corner && m.Position.x < 150.0f && m.Position.y > 350.0f;
  }
  // One mass in the picture starts the count again, so only an unbroken second out of it makes
  // AllOut true.
  outTicks_ = anyIn ? 0 : outTicks_ + 1;
  if (flungTicks_ > 0) {
    --flungTicks_;
    if (flungTicks_ == 0) flung_ = -1;
  }

  Said now;
  now.scene = program.scene();
  now.motion = program.AtRest()
                   ? (corner && now.scene == Scene::Box ? Motion::AtRestInCorner : Motion::AtRest)
               : falling ? Motion::Falling
                         : Motion::Moving;
  if (drag.Dragging) {
    const Vector3& p = world.Masses[drag.DragIndex].Position;
    now.held = drag.DragIndex;
    // In whole pixels, so that a held mass moving by less seldom counts as a change.
    now.heldX = int(std::lround(p.x));
    now.heldY = int(std::lround(p.y));
  }
  now.flung = drag.Dragging ? -1 : flung_;
  now.out = AllOut();
  // Stops at a second. It also starts there, so the first call words the scene at once.
  if (sinceWorded_ < kSecond) ++sinceWorded_;
  // worded_ is needed because the first state may equal a fresh Said with an empty notice.
  if (worded_ && now == said_ && notice == saidNotice_) return false;
  // At most once a second: what changes meanwhile waits for it.
  if (sinceWorded_ < kSecond) return false;
  // Stored only when worded: a change that had to wait still differs at the next tick, and one
  // that passed meanwhile is not told.
  said_ = now;
  saidNotice_ = notice;
  worded_ = true;
  sinceWorded_ = 0;
  std::string words = Words(now, notice);
  // Different states can read the same: a chain falling and a chain moving are both "swinging".
  if (words == text_) return false;
  text_ = std::move(words);
  return true;
}

std::string SceneDescription::Words(const Said& said, std::string_view notice) {
  std::string words;
  // Masses out of sight take the place of the motion, but a held or flung mass and the notice are
  // still added.
  if (said.out) {
    words = "The masses are out of the picture.";
  } else if (said.scene == Scene::Box) {
    switch (said.motion) {
      case Motion::Falling:
        words = "The square is falling.";
        break;
      case Motion::Moving:
        words = "The square is bouncing.";
        break;
      case Motion::AtRest:
        words = "The square is at rest.";
        break;
      case Motion::AtRestInCorner:
        words = "The square is at rest in its corner.";
        break;
    }
  } else {
    words = said.motion == Motion::AtRest || said.motion == Motion::AtRestInCorner
                ? "The chain is hanging still."
                : "The chain is swinging.";
  }
  if (said.held >= 0) {
    words += " Mass " + std::to_string(said.held + 1) + " is held at " +
             std::to_string(said.heldX) + ", " + std::to_string(said.heldY) + ".";
  } else if (said.flung >= 0) {
    words += " Mass " + std::to_string(said.flung + 1) + " was flung.";
  }
  if (!notice.empty()) {
    words += ' ';
    words += notice;
  }
  return words;
}

}  // namespace elastica
