#include "session/keyboard_pointer.h"

namespace elastica {

std::optional<Command> KeyboardPointer::Key(PictureKey key, bool big, const MassTable& masses,
                                            bool dragging) {
  const float step = big ? kKeyBigStep : kKeyStep;
  switch (key) {
    case PictureKey::Mass1:
    case PictureKey::Mass2:
    case PictureKey::Mass3:
    case PictureKey::Mass4: {
      const Vector3& centre = masses[SlotIndex(int(key) - int(PictureKey::Mass1))].Position;
      at_ = KeyPoint{centre.x, centre.y};
      return MoveCommand(at_->x, at_->y);
    }
    case PictureKey::Left:
    case PictureKey::Right:
    case PictureKey::Up:
    case PictureKey::Down: {
      if (!at_) return std::nullopt;
      if (key == PictureKey::Left) at_->x -= step;
      if (key == PictureKey::Right) at_->x += step;
      if (key == PictureKey::Up) at_->y -= step;
      if (key == PictureKey::Down) at_->y += step;
      return MoveCommand(at_->x, at_->y);
    }
    case PictureKey::Press:
      if (!at_) return std::nullopt;
      return dragging ? ReleaseCommand() : PressCommand(at_->x, at_->y);
    case PictureKey::Pause:
    case PictureKey::StepForward:
    case PictureKey::StepBack:
    case PictureKey::Slower:
    case PictureKey::Faster:
    case PictureKey::First:
    case PictureKey::Last:
    case PictureKey::Energy:
    case PictureKey::PreviousMoment:
    case PictureKey::NextMoment:
    case PictureKey::Stopwatch:
    case PictureKey::Names:
    case PictureKey::Trails:
    case PictureKey::Arrows:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace elastica
