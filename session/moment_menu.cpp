#include "session/moment_menu.h"

#include <algorithm>
#include <cmath>

namespace elastica {

std::vector<MomentEntry> MomentMenu(const Session& session) {
  const std::vector<Moment>& all = session.moments().all();
  const std::uint64_t at = session.ticks();
  const auto after = std::upper_bound(all.begin(), all.end(), at,
                                      [](std::uint64_t t, const Moment& m) { return t < m.tick; });
  const auto index = std::size_t(after - all.begin());
  const std::size_t from = std::min(index - std::min(index, kMomentMenuEntries / 2),
                                    all.size() - std::min(all.size(), kMomentMenuEntries));
  const std::size_t to = std::min(all.size(), from + kMomentMenuEntries);
  std::vector<MomentEntry> entries;
  entries.reserve(to - from);
  for (std::size_t i = from; i < to; ++i) {
    entries.push_back({all[i].tick, session.MomentWords(all[i]), all[i].tick == at});
  }
  return entries;
}

std::string MomentMenuTitle(const Session& session) {
  const std::string count = std::to_string(session.moments().all().size());
  return "Moments (" + count + (session.moments().Scanning() ? ", finding more)" : ")");
}

std::vector<int> MomentColumns(const Session& session, int width) {
  std::vector<int> columns;
  const std::uint64_t first = session.firstTick();
  const std::uint64_t length = session.lastTick() - first;
  if (width <= 0) return columns;
  for (const Moment& m : session.moments().all()) {
    if (m.tick < first) continue;
    const double share = length == 0 ? 0 : double(m.tick - first) / double(length);
    const int column = std::min(width - 1, int(std::lround(share * (width - 1))));
    if (columns.empty() || columns.back() != column) columns.push_back(column);
  }
  return columns;
}

int PauseChoiceOf(const Session& session) {
  for (std::size_t i = 0; i < kPauseChoices.size(); ++i) {
    if (kPauseChoices[i].kind == session.pauseAt()) return int(i);
  }
  return 0;
}

std::string_view StopwatchButton(const Session& session) {
  return session.stopwatch().running() ? "Stop" : "Start";
}

}  // namespace elastica
