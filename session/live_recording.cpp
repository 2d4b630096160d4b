#include "session/live_recording.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <utility>

namespace elastica {

void LiveRecording::Start(std::unique_ptr<trace::ScriptRecorder> recorder, std::uint64_t tick) {
  recorder_ = std::move(recorder);
  places_.clear();
  error_.clear();
  kept_ = true;
  KeepPlace(tick);
}

void LiveRecording::KeepPlace(std::uint64_t tick) {
  if (on()) places_.push_back({tick, recorder_->place()});
}

bool LiveRecording::Took(const Command& command, const Program& program) {
  recorder_->Took(command, program);
  return Noted();
}

namespace {

// The recorder, taking a timeline's commands again, marks its place as the
// recording made live does: so that a later cut back within them has as
// little to record again.
class PlaceKeepingWatcher final : public CommandWatcher {
 public:
  using Marked = std::function<void(std::uint64_t tick)>;
  PlaceKeepingWatcher(trace::ScriptRecorder& recorder, std::uint64_t tick, Marked marked)
      : recorder_(recorder), tick_(tick), marked_(std::move(marked)) {}
  void Took(const Command& command, const Program& program) override {
    recorder_.Took(command, program);
    if (command.op == Op::Tick && ++tick_ % kTicksPerKeyframe == 0) marked_(tick_);
  }

 private:
  trace::ScriptRecorder& recorder_;
  std::uint64_t tick_;
  Marked marked_;
};

}  // namespace

bool LiveRecording::CutBack(const Timeline& timeline, const Program& program) {
  if (!on() || timeline.AtEnd()) return false;
  return Rewrite(timeline, program, timeline.at());
}

bool LiveRecording::CutBackThroughEnd(const Timeline& timeline, const Program& program) {
  if (!on()) return false;
  return Rewrite(timeline, program, timeline.last());
}

bool LiveRecording::Rewrite(const Timeline& timeline, const Program& program, std::uint64_t to) {
  const std::uint64_t at = timeline.at();
  auto from = std::partition_point(places_.begin(), places_.end(),
                                   [at](const Place& place) { return place.tick <= at; });
  assert(from != places_.begin());  // the recording's start is marked
  --from;
  places_.erase(from + 1, places_.end());
  recorder_->CutBack(from->place, at);
  if (!recorder_->error().empty()) return Noted();
  const std::unique_ptr<Program> again = program.Clone();
  PlaceKeepingWatcher watcher(*recorder_, from->tick,
                              [this](std::uint64_t tick) { KeepPlace(tick); });
  timeline.PlayAgain(from->tick, to, *again, watcher);
  return Noted();
}

bool LiveRecording::Finish(const World& world) {
  if (!on()) return false;
  recorder_->Finish(world);
  const bool news = Noted();
  kept_ = recorder_->kept();
  recorder_.reset();
  places_.clear();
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
