// What the energy view shows of a session: the energies at the tick shown,
// for its bars, and those of the ticks its graph spans, with a mark at the
// tick shown. Live, the graph spans the timeline's last ten seconds (so
// that a program at rest draws the same lines, the mark at their end), or
// ten seconds about an earlier tick gone back to; in a replay, the whole
// recording, reckoned ahead headless once, a slice at each Follow so that
// the program answers its user meanwhile, and a point every so many ticks
// where the recording has more ticks than a graph has room for. Nothing
// here changes the session.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/energy.h"
#include "script/script_player.h"
#include "session/session.h"

namespace elastica {

// How often, in ticks of the front end's timer, the view follows a playing
// program: sixteen times a second, as often as an eye reads its figures.
// A pause, a step or a seek shows at once.
inline constexpr int kEnergyFollowCalls = 4;
// What a figure past the binary64 range (infinite, or NaN) says of itself.
inline constexpr std::string_view kTooLargeToShow = "too large to show";
// The most points a graph holds: more than a screen has columns.
inline constexpr std::size_t kEnergyMostPoints = 4096;
// The ticks a Follow reckons ahead at most: some milliseconds.
inline constexpr std::uint64_t kEnergyAheadTicksPerFollow = 16384;

class EnergyGraph {
 public:
  // Up to date with the session as it stands now.
  void Follow(const Session& session);

  // The ticks the graph spans, first to last, and their energies, a point
  // every stride() ticks from the first; the axis may reach past the last,
  // to ticks not yet taken or reckoned.
  std::uint64_t first() const { return first_; }
  std::uint64_t last() const { return first_ + (values_.size() - 1) * stride_; }
  std::uint64_t axisLast() const { return axisLast_; }
  std::uint64_t stride() const { return stride_; }
  std::span<const Energies> values() const { return values_; }
  // The tick shown, and its energies.
  std::uint64_t mark() const { return mark_; }
  const Energies& shown() const { return shown_; }
  // The graph in words: where the total stands, and whether it falls.
  std::string Describe() const;
  // The largest any of the four has taken in what the graph has shown of
  // the timeline since it began (or since a take-over changed it): the
  // bars' scale, which holds still, so that a fall in energy shows as one.
  double largest() const { return largest_; }

 private:
  void KeepLargest(const Session& session);
  // The energies of ticks from to to of the session's timeline, played
  // headless.
  void Walk(const Session& session, std::uint64_t from, std::uint64_t to);
  // What is known already of a tick's energies; null for nothing.
  const Energies* Known(const Session& session, std::uint64_t tick) const;

  // On with the replay's reckoning ahead, a slice of it.
  void Reckon(const Session& session);

  std::span<const Energies> values_;
  std::vector<Energies> live_{Energies{}};
  std::uint64_t first_ = 0, mark_ = 0, axisLast_ = 0, stride_ = 1;
  Energies shown_{};
  // Reckoned ahead for a replay, from the timeline's first tick on, a point
  // every aheadStride_ ticks: the replay played headless in a program of
  // its own, until its end or where it parts.
  std::vector<Energies> ahead_;
  std::uint64_t aheadGeneration_ = ~std::uint64_t(0);
  std::uint64_t aheadStride_ = 1, aheadTicks_ = 0;
  std::unique_ptr<Program> aheadProgram_;
  std::optional<trace::ScriptPlayer> aheadPlayer_;
  // Ticks played headless, and the timeline they were played from.
  std::vector<Energies> walked_;
  double largest_ = 0;
  std::uint64_t largestGeneration_ = ~std::uint64_t(0);
  std::uint64_t walkedFirst_ = 0, walkedGeneration_ = ~std::uint64_t(0);
};

}  // namespace elastica
