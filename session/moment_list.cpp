#include "session/moment_list.h"

#include <algorithm>

namespace elastica {

bool OfTheStep(MomentKind kind) {
  return kind == MomentKind::Contact || kind == MomentKind::AtRest || kind == MomentKind::Undone;
}

void MomentList::Clear() {
  scanning_ = false;
  all_.clear();
  dropped_.clear();
  haveDropped_ = false;
  scannedWhole_ = false;
  scannedThrough_ = 0;
  Changed();
}

void MomentList::BeginAhead() {
  Clear();
  scanning_ = true;
}

void MomentList::FoundAhead(std::span<const Moment> found) {
  // Everything found ahead is the recording's.
  all_.insert(all_.end(), found.begin(), found.end());
  Changed();
}

void MomentList::AheadThrough(std::uint64_t ticks, bool whole) {
  scannedThrough_ = std::max(scannedThrough_, ticks);
  if (!whole) return;
  scannedWhole_ = true;
  scanning_ = false;
}

void MomentList::Found(std::span<const Moment> found) {
  if (found.empty()) return;
  // What a scan found ahead is not found again as the replay plays it.
  if (scanning_ || (scannedWhole_ && found.front().tick <= scannedThrough_)) return;
  all_.insert(all_.end(), found.begin(), found.end());
  Changed();
}

void MomentList::Cut(std::uint64_t at, std::uint64_t first, bool keep) {
  scanning_ = false;
  scannedWhole_ = false;
  const auto later = [&](const Moment& m) {
    return m.tick > at || (m.tick == at && at != first && !OfTheStep(m.kind));
  };
  const auto from = std::find_if(all_.begin(), all_.end(), later);
  haveDropped_ = keep;
  dropped_.clear();
  if (keep) {
    keptFrom_ = std::size_t(from - all_.begin());
    dropped_.assign(from, all_.end());
  }
  if (from != all_.end()) {
    all_.erase(from, all_.end());
    Changed();
  }
}

void MomentList::TookOver(std::uint64_t at) {
  all_.push_back({.tick = at, .kind = MomentKind::TakeOver});
  Changed();
}

void MomentList::BringBack() {
  if (!haveDropped_) return;
  all_.resize(std::min(keptFrom_, all_.size()));
  all_.insert(all_.end(), dropped_.begin(), dropped_.end());
  dropped_.clear();
  haveDropped_ = false;
  Changed();
}

std::optional<Moment> MomentList::Before(std::uint64_t tick) const {
  const auto at = std::lower_bound(all_.begin(), all_.end(), tick,
                                   [](const Moment& m, std::uint64_t t) { return m.tick < t; });
  if (at == all_.begin()) return std::nullopt;
  return *(at - 1);
}

std::optional<Moment> MomentList::After(std::uint64_t tick) const {
  const auto at = std::upper_bound(all_.begin(), all_.end(), tick,
                                   [](std::uint64_t t, const Moment& m) { return t < m.tick; });
  if (at == all_.end()) return std::nullopt;
  return *at;
}

std::span<const Moment> MomentList::At(std::uint64_t tick) const {
  const auto [from, to] =
      std::equal_range(all_.begin(), all_.end(), Moment{.tick = tick},
                       [](const Moment& a, const Moment& b) { return a.tick < b.tick; });
  return {all_.data() + (from - all_.begin()), std::size_t(to - from)};
}

}  // namespace elastica
