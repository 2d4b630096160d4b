#include "session/composed_picture.h"

#include <algorithm>

#include "view/picture_marks.h"

namespace elastica {

void ComposedPicture::Show(const PictureExtras& extras, std::size_t room) {
  if (extras.trails && !extras_.trails) trails_.Clear();
  // Room for the largest frame at once: a copy grows a vector only to
  // what it copies, and a trail that grows a segment a tick would have the
  // frame kept as shown allocate every tick.
  if (extras.any() && !extras_.any()) {
    picture_.Reserve(room);
    looked_.reserve(room);
  }
  extras_ = extras;
}

bool ComposedPicture::SetTrailForm(const TrailForm& form) {
  const TrailForm held{
      .seconds = std::clamp(form.seconds, kTrailSecondsLeast, kTrailSecondsMost),
      .strobeEvery = form.strobeEvery == 0
                         ? 0
                         : std::clamp(form.strobeEvery, kStrobeEveryLeast, kStrobeEveryMost)};
  if (held == trailForm_) return false;
  trailForm_ = held;
  return true;
}

void ComposedPicture::ComposeShown(const ShapeList& frame, const Timeline& timeline,
                                   const Program& program, std::uint64_t at) {
  const World& world = program.world();
  const SceneForm& form = program.sceneForm();
  picture_.Clear();
  if (extras_.trails) {
    trails_.Follow(timeline, program, at, trailForm_.seconds);
    trails_.Draw(at, trailForm_, world, form, picture_);
  }
  for (const Shape& shape : frame.shapes()) picture_.Add(shape);
  const std::size_t over = picture_.shapes().size();
  if (extras_.arrows) DrawArrows(world, form, picture_);
  if (extras_.names) DrawNames(world, form, program.anchor(), picture_);
  picture_.SortFrom(over);
}

}  // namespace elastica
