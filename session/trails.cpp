#include "session/trails.h"

#include <algorithm>
#include <cmath>

#include "programs/tick_pacer.h"

namespace elastica {

namespace {

// A path's corners stand at the centres of the pixels its ticks fall in:
// a mass that stays within a pixel (one at rest, trembling) adds nothing,
// and what a path draws of a tick does not hang on where the path began.
float PixelCentre(float v) { return float(std::floor(double(v)) + 0.5); }

// The shade of a tick `age` ticks before the one shown, in a window of
// `window` ticks: the newest quarter darkest.
Ink ShadeOf(std::uint64_t age, std::uint64_t window) {
  const auto shade = std::uint64_t(kTrailShades) - 1 - age * std::uint64_t(kTrailShades) / window;
  return Ink(std::uint8_t(std::min<std::uint64_t>(shade, kTrailShades - 1)));
}

bool SameSegment(const Shape& a, const Shape& b) {
  return a.ink == b.ink && ((a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d) ||
                            (a.a == b.c && a.b == b.d && a.c == b.a && a.d == b.b));
}

}  // namespace

void Trails::Clear() {
  places_.clear();
  walker_.reset();
}

Trails::Places Trails::PlacesOf(const World& world) {
  Places places{};
  for (SlotIndex m = 0; m < kTrailSlots; ++m) places[std::size_t(m)] = world.Masses[m].Position;
  return places;
}

void Trails::DropAfter(std::uint64_t tick) {
  if (places_.empty() || first_ + places_.size() <= tick + 1) return;
  if (first_ > tick) {
    places_.clear();
  } else {
    places_.resize(std::size_t(tick + 1 - first_));
  }
}

void Trails::Took(std::uint64_t tick, const World& world) {
  // Kept already: the timeline plays a tick again that stands.
  if (!places_.empty() && tick >= first_ && tick < first_ + places_.size()) return;
  if (!places_.empty() && first_ + places_.size() == tick) {
    places_.push_back(PlacesOf(world));
    return;
  }
  places_.assign(1, PlacesOf(world));
  first_ = tick;
}

void Trails::Play(const Timeline& timeline, const Program& shown, std::uint64_t from,
                  std::uint64_t to, std::vector<Places>& into) {
  if (!walker_ || walker_->scene() != shown.scene()) walker_ = shown.Clone();
  into.clear();
  timeline.Walk(*walker_, from, to, [&into](std::uint64_t, const Program& at) {
    into.push_back(PlacesOf(at.world()));
  });
}

void Trails::Follow(const Timeline& timeline, const Program& shown, std::uint64_t at, int seconds) {
  // A timeline begun anew, further on.
  if (!places_.empty() && first_ < timeline.first()) places_.clear();
  const auto window = std::uint64_t(seconds) * std::uint64_t(kTicksPerSecond);
  const std::uint64_t from = std::max(timeline.first(), at + 1 > window ? at + 1 - window : 0);
  const std::uint64_t end = first_ + places_.size();  // the first tick after those kept
  if (places_.empty() || at + 1 < first_ || from > end) {
    Play(timeline, shown, from, at, played_);
    places_.assign(played_.begin(), played_.end());
    first_ = from;
    return;
  }
  if (from < first_) {
    Play(timeline, shown, from, first_ - 1, played_);
    places_.insert(places_.begin(), played_.begin(), played_.end());
    first_ = from;
  }
  if (at >= end) {
    Play(timeline, shown, end, at, played_);
    places_.insert(places_.end(), played_.begin(), played_.end());
  }
  // A window before the trail's is kept too, so that a step back finds it
  // all; those older go a window at a time.
  if (from > first_ + 2 * window) {
    const std::uint64_t drop = from - window - first_;
    places_.erase(places_.begin(), places_.begin() + std::ptrdiff_t(drop));
    first_ += drop;
  }
}

void Trails::Draw(std::uint64_t at, const TrailForm& form, const World& world,
                  const SceneForm& scene, ShapeList& list) {
  const auto window = std::uint64_t(form.seconds) * std::uint64_t(kTicksPerSecond);
  if (places_.empty() || at < first_ || at >= first_ + places_.size()) return;
  const std::uint64_t from = std::max(first_, at + 1 > window ? at + 1 - window : 0);
  for (auto& shade : shades_) shade.clear();
  if (form.strobeEvery > 0) {
    DrawStrobes(from, at, window, form.strobeEvery, world, scene);
  } else {
    DrawPaths(from, at, window);
  }
  for (const auto& shade : shades_) {
    for (const Shape& shape : shade) list.Add(shape);
  }
}

void Trails::DrawPaths(std::uint64_t from, std::uint64_t at, std::uint64_t window) {
  for (std::size_t m = 0; m < std::size_t(kFreeMasses); ++m) {
    const Vector3& start = places_[std::size_t(from - first_)][m];
    float x = PixelCentre(start.x), y = PixelCentre(start.y);
    // A mass trembling across a pixel's edge goes to and fro over one
    // segment: drawn once.
    std::array<Shape, 2> recent{};
    std::size_t made = 0;
    for (std::uint64_t t = from + 1; t <= at; ++t) {
      const Vector3& p = places_[std::size_t(t - first_)][m];
      const float nx = PixelCentre(p.x), ny = PixelCentre(p.y);
      if (nx == x && ny == y) continue;
      const Shape segment{Shape::Kind::Line, ShadeOf(at - t, window), x, y, nx, ny};
      x = nx;
      y = ny;
      if ((made > 0 && SameSegment(segment, recent[0])) ||
          (made > 1 && SameSegment(segment, recent[1]))) {
        continue;
      }
      recent[1] = recent[0];
      recent[0] = segment;
      ++made;
      shades_[std::size_t(segment.ink)].push_back(segment);
    }
  }
}

void Trails::DrawStrobes(std::uint64_t from, std::uint64_t at, std::uint64_t window, int every,
                         const World& world, const SceneForm& scene) {
  const auto step = std::uint64_t(every);
  std::uint64_t t = (from + step - 1) / step * step;
  if (t > at) return;
  const std::uint64_t strobes = (at - t) / step + 1;
  if (strobes > kStrobesMost) t += (strobes - kStrobesMost) * step;
  for (; t <= at; t += step) {
    const Places& places = places_[std::size_t(t - first_)];
    std::vector<Shape>& shade = shades_[std::size_t(ShadeOf(at - t, window))];
    const Ink ink = ShadeOf(at - t, window);
    for (std::size_t m = 0; m < std::size_t(kFreeMasses); ++m) {
      shade.push_back({Shape::Kind::Circle, ink, places[m].x, places[m].y, kMassRadius, 0.0f});
    }
    for (SlotIndex s = 0; s < scene.springsDrawn; ++s) {
      const Spring& spring = world.Springs[s];
      if (spring.EndA >= kTrailSlots || spring.EndB >= kTrailSlots) continue;
      const Vector3& a = places[std::size_t(spring.EndA)];
      const Vector3& b = places[std::size_t(spring.EndB)];
      shade.push_back({Shape::Kind::Line, ink, a.x, a.y, b.x, b.y});
    }
  }
}

}  // namespace elastica
