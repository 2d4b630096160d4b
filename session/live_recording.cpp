#include "session/live_recording.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace elastica {

void LiveRecording::Start(std::unique_ptr<trace::ScriptRecorder> recorder, std::uint64_t tick) {
  recorder_ = std::move(recorder);
  marks_.clear();
  error_.clear();
  kept_ = true;
  Mark(tick);
}

void LiveRecording::Mark(std::uint64_t tick) {
  if (on()) marks_.push_back({tick, recorder_->mark()});
}

bool LiveRecording::Took(const Command& command, const Program& program) {
  recorder_->Took(command, program);
  return Noted();
}

bool LiveRecording::CutBack(const Timeline& timeline, const Program& program) {
  if (!on() || timeline.AtEnd()) return false;
  const std::uint64_t at = timeline.at();
  auto from = std::partition_point(marks_.begin(), marks_.end(),
                                   [at](const Place& place) { return place.tick <= at; });
  assert(from != marks_.begin());  // the recording's start is marked
  --from;
  marks_.erase(from + 1, marks_.end());
  recorder_->CutBack(from->mark, at);
  if (!recorder_->error().empty()) return Noted();
  const std::unique_ptr<Program> again = program.Clone();
  timeline.PlayAgainFrom(from->tick, *again, *recorder_);
  return Noted();
}

bool LiveRecording::Finish(const World& world) {
  if (!on()) return false;
  recorder_->Finish(world);
  const bool news = Noted();
  kept_ = recorder_->kept();
  recorder_.reset();
  marks_.clear();
  return news;
}

bool LiveRecording::Noted() {
  if (recorder_->error().empty()) return false;
  const bool news = error_.empty();
  error_ = recorder_->error();
  kept_ = recorder_->kept();
  return news;
}

}  // namespace elastica
