/*
 * Plays a recording in a separate program and gathers what it yields. PlayOn advances the ticks
 * while the program reports its commands to Took, which passes new moments to the list; rows
 * collect until TakeRows empties them. AskRows may send the play back to the start, and the count
 * of moments handed over survives that.
 */
#include "session/replay_ahead.h"

#include "script/trace_run.h"
#include "view/null_surface.h"

namespace elastica {

ReplayAhead::~ReplayAhead() = default;

void ReplayAhead::Begin(const trace::Script& script, Scene scene, MomentList& moments) {
  Stop();
  script_ = &script;
  scene_ = scene;
  moments_ = &moments;
  moments.BeginAhead();
  momentsHanded_ = 0;
  momentsWhole_ = false;
  Restart();
}

void ReplayAhead::Stop() {
  player_.reset();
  program_.reset();
  script_ = nullptr;
  if (moments_ != nullptr && !momentsWhole_) moments_->StopAhead();
  moments_ = nullptr;
  momentsWhole_ = true;
  // With no request standing, the next AskRows bumps its count even for the same quantities.
  rowsAsked_ = false;
  rows_.clear();
  rowsFor_.clear();
}

void ReplayAhead::Restart() {
  program_ = trace::MakeProgram(scene_);
  program_->Watch(this);
  player_.emplace(*script_, *program_);
  ticks_ = 0;
  momentsSeen_ = 0;
}

void ReplayAhead::PlayOn(std::uint64_t ticks) {
  if (!player_ || !Wanted()) return;
  NullSurface none;
  for (std::uint64_t n = 0; n < ticks && Wanted(); ++n) {
    if (player_->Next(none) != trace::ScriptPlayer::Step::Ticked) {
      // The end of the recording, or where it parts from what it holds,
      // which the replay itself finds there too.
      player_.reset();
      program_.reset();
      if (!momentsWhole_) moments_->AheadThrough(ticks_, true);
      momentsWhole_ = rowsWhole_ = true;
      return;
    }
    ++ticks_;
    // With a stride of 64 and first_ at 100, the first row comes at tick 64, labelled 164.
    if (rowsAsked_ && !rowsWhole_ && ticks_ % stride_ == 0) {
      rows_.push_back(RowOf(rowsFor_, first_ + ticks_, program_->world(), program_->stepForm()));
    }
  }
  if (!momentsWhole_) moments_->AheadThrough(ticks_, false);
}

void ReplayAhead::Took(const Command& /*command*/, const Program& program) {
  // Each moment of the recording once, however often it is played.
  found_.clear();
  for (const Moment& m : program.moments()) {
    // After a restart with 5 handed over, moments 0 to 4 are skipped and the sixth, at 5, is new.
    if (momentsSeen_++ >= momentsHanded_) found_.push_back(m);
  }
  if (found_.empty()) return;
  momentsHanded_ += found_.size();
  moments_->FoundAhead(found_);
}

std::uint64_t ReplayAhead::AskRows(const std::vector<Quantity>& quantities, std::uint64_t stride,
                                   std::uint64_t first) {
  if (!on()) return rowsBegun_;
  // For a new stride of 64, a play at tick 10 has missed no row and goes on; one at 64 or later,
  // or ended, restarts.
  if (!rowsAsked_ || quantities != rowsFor_ || stride != stride_ || first != first_) {
    rowsAsked_ = true;
    rowsWhole_ = false;
    rowsFor_ = quantities;
    stride_ = stride;
    first_ = first;
    rows_.clear();
    ++rowsBegun_;
    // Rows of ticks played already are played again.
    if (!player_ || ticks_ >= stride_) Restart();
  }
  return rowsBegun_;
}

void ReplayAhead::TakeRows(std::vector<QuantityRow>& into) {
  into.insert(into.end(), rows_.begin(), rows_.end());
  rows_.clear();
}

}  // namespace elastica
