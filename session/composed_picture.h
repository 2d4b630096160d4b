// The picture a session shows: the program's frame, and over it what the
// user chose to show (the names, the trails, the arrows), composed in the
// order the shapes are drawn; and whether it changed since it was last
// looked at.
#pragma once

#include <cstdint>
#include <vector>

#include "programs/program.h"
#include "session/picture_extras.h"
#include "session/timeline.h"
#include "session/trails.h"
#include "view/frame_shapes.h"

namespace elastica {

class ComposedPicture {
 public:
  // What is shown over the frame from now on; the trails, turned on, are
  // played anew from the timeline, no tick having been kept while hidden.
  void Show(const PictureExtras& extras, std::size_t room);
  const PictureExtras& shown() const { return extras_; }
  // How the trails are drawn, the seconds and the strobe's ticks held to
  // their range: false where that is how they are drawn already.
  bool SetTrailForm(const TrailForm& form);
  const TrailForm& trailForm() const { return trailForm_; }

  // A tick taken anew (`tick` its count), for the trails while shown (and
  // only then is the program asked for its world); those after a tick gone
  // back to; none for a timeline begun anew.
  void Took(std::uint64_t tick, const Program& program) {
    if (extras_.trails) trails_.Took(tick, program.world());
  }
  void DropAfter(std::uint64_t tick) { trails_.DropAfter(tick); }
  void Clear() { trails_.Clear(); }

  // The frame with what is shown over it, for the program standing at `at`
  // of its timeline; nothing while nothing is shown.
  void Compose(const ShapeList& frame, const Timeline& timeline, const Program& program,
               std::uint64_t at) {
    if (extras_.any()) ComposeShown(frame, timeline, program, at);
  }
  const std::vector<Shape>& shapes(const ShapeList& frame) const {
    return extras_.any() ? picture_.shapes() : frame.shapes();
  }
  // Whether the shapes differ from those of the last look.
  bool Changed(const ShapeList& frame) {
    const std::vector<Shape>& now = shapes(frame);
    if (now == looked_) return false;
    looked_ = now;
    return true;
  }

 private:
  void ComposeShown(const ShapeList& frame, const Timeline& timeline, const Program& program,
                    std::uint64_t at);

  PictureExtras extras_;
  TrailForm trailForm_;
  Trails trails_;
  ShapeList picture_;  // the frame and what is shown with it, while anything is
  std::vector<Shape> looked_;
};

}  // namespace elastica
