// The moments of a program's timeline, in the order they happened: found
// as the program takes its ticks and commands anew, and in a replay found
// for its whole recording as it opens, ahead of what has played, a slice
// at a time (ReplayAhead). A take-over drops the later ones, kept to be
// brought back as the timeline's ticks are.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "programs/moments.h"

namespace elastica {

// Whether the moment came of a tick's step, not of a command after it.
bool OfTheStep(MomentKind kind);

class MomentList {
 public:
  MomentList() = default;
  MomentList(const MomentList&) = delete;
  MomentList& operator=(const MomentList&) = delete;

  const std::vector<Moment>& all() const { return all_; }
  // Whether the list changed since this was last asked (true at first),
  // for a front end that draws it.
  bool TakeChanged() { return std::exchange(changed_, false); }

  // None: a timeline begins anew.
  void Clear();
  // A replay begins: its recording's moments are found ahead, and what
  // the program finds as it plays is not new until the replay goes past
  // what was found. They come in order, and the ticks found through, the
  // whole recording's at last; or the finding stops.
  void BeginAhead();
  void FoundAhead(std::span<const Moment> found);
  void AheadThrough(std::uint64_t ticks, bool whole);
  void StopAhead() { scanning_ = false; }
  bool Scanning() const { return scanning_; }

  // What the program found as it took a command at the end of its timeline.
  void Found(std::span<const Moment> found);
  // The user goes on from `at`, the timeline cut there (`first` its first
  // tick, which keeps the commands it holds): the moments after it go,
  // kept to be brought back when `keep`; the scan stops.
  void Cut(std::uint64_t at, std::uint64_t first, bool keep);
  // The user took over at `at`.
  void TookOver(std::uint64_t at);
  // What the last kept cut dropped, again in place of what came since.
  void BringBack();

  // The nearest moment strictly before and after `tick`, if any.
  std::optional<Moment> Before(std::uint64_t tick) const;
  std::optional<Moment> After(std::uint64_t tick) const;
  // Those at `tick`, in order.
  std::span<const Moment> At(std::uint64_t tick) const;

 private:
  void Changed() { changed_ = true; }

  std::vector<Moment> all_;
  bool changed_ = true;
  // A replay's moments, found ahead through the end of what was scanned.
  bool scanning_ = false;
  bool scannedWhole_ = false;
  std::uint64_t scannedThrough_ = 0;
  // What a kept cut dropped, and how many moments stood before it.
  std::vector<Moment> dropped_;
  std::size_t keptFrom_ = 0;
  bool haveDropped_ = false;
};

}  // namespace elastica
