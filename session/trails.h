// Where the masses were over the last seconds, and the trails drawn from it.
// A trail is made from its ticks alone: the masses' places right after each
// tick's step, as its frame drew them, from the timeline. So after a seek
// or a step back it is the trail that playing there draws.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/world.h"
#include "programs/program.h"
#include "session/timeline.h"
#include "view/frame_shapes.h"
#include "view/scene_drawing.h"

namespace elastica {

// How a trail is drawn: each free mass's path over the last `seconds`,
// fading as it ages; or, with `strobeEvery` ticks, the scene's masses and
// springs at each tick of the program's that is a multiple of it.
struct TrailForm {
  int seconds = 3;
  int strobeEvery = 0;  // 0: a path
  friend bool operator==(const TrailForm&, const TrailForm&) = default;
};
inline constexpr int kTrailSecondsLeast = 1;
inline constexpr int kTrailSecondsMost = 10;
inline constexpr int kStrobeEveryLeast = 1;
inline constexpr int kStrobeEveryMost = 64;
// The strobe's newest pictures drawn at most: past it, the older go.
inline constexpr std::uint64_t kStrobesMost = 64;
// The masses whose places are kept: the free ones and the chain's anchor,
// which its first spring ties to.
inline constexpr SlotIndex kTrailSlots = kFreeMasses + 1;

class Trails {
 public:
  using Places = std::array<Vector3, std::size_t(kTrailSlots)>;

  // Another program: nothing it kept stands.
  void Clear();
  // The ticks after `tick` stand no longer (a take-over dropped them, or
  // brought back others in their place).
  void DropAfter(std::uint64_t tick);
  // The tick `tick` just taken: anew at the end of the timeline, or the
  // timeline's own played again one on from the tick before.
  void Took(std::uint64_t tick, const World& world);
  // Holds every tick of the `seconds` up to `at` (counted from the
  // timeline's first tick), playing what it lacks from the timeline on a
  // program like `shown`.
  void Follow(const Timeline& timeline, const Program& shown, std::uint64_t at, int seconds);
  // The trail of the ticks up to `at` that Follow made ready, in the
  // trail's inks, oldest first; the springs the strobe draws are the
  // scene's in `world`.
  void Draw(std::uint64_t at, const TrailForm& form, const World& world, const SceneForm& scene,
            ShapeList& list);

  std::uint64_t firstKept() const { return first_; }
  std::size_t kept() const { return places_.size(); }

 private:
  static Places PlacesOf(const World& world);
  // Plays the timeline from `from` to `to` into the walker, each tick's
  // places to `into`.
  void Play(const Timeline& timeline, const Program& shown, std::uint64_t from, std::uint64_t to,
            std::vector<Places>& into);
  void DrawPaths(std::uint64_t from, std::uint64_t at, std::uint64_t window);
  void DrawStrobes(std::uint64_t from, std::uint64_t at, std::uint64_t window, int every,
                   const World& world, const SceneForm& scene);

  std::vector<Places> places_;  // ticks first_ on, one after another
  std::uint64_t first_ = 0;
  std::unique_ptr<Program> walker_;
  std::vector<Places> played_;
  // A shade's shapes, each drawn after the fainter ones.
  std::array<std::vector<Shape>, std::size_t(kTrailShades)> shades_;
};

}  // namespace elastica
