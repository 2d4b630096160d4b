// Runs a session's ticks at rest, the square settled in its corner, for
// counting the instructions of one with callgrind:
//   valgrind --tool=callgrind --toggle-collect='RunMeasuredTicks*'
//   build/bench/session_tick_instructions
// then divide the collected total by the number of ticks it prints. The
// ticks measured span eight of the states the timeline keeps, so that
// their share is in the count.
#include <cstdio>

#include "session/session.h"

namespace {

constexpr int kSettleTicks = 6000;
constexpr int kMeasuredTicks = 2048;

}  // namespace

// Outside any namespace and never inlined, so that callgrind can collect
// exactly these ticks.
__attribute__((noinline)) void RunMeasuredTicks(elastica::Session& session) {
  for (int i = 0; i < kMeasuredTicks; ++i) session.Tick();
}

int main() {
  elastica::Session session(elastica::Scene::Box);
  for (int i = 0; i < kSettleTicks; ++i) session.Tick();
  RunMeasuredTicks(session);
  std::printf("%d\n", kMeasuredTicks);
}
