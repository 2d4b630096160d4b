#include "programs/tick_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace elastica {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using namespace std::chrono_literals;

// A timer that fires `lateness` after each requested delay, as real ones do.
int TicksInOneSecond(nanoseconds lateness) {
  TickPacer pacer;
  nanoseconds now = 5s;  // any starting point
  const nanoseconds end = now + 1s;
  int ticks = 0;
  now += pacer.Start(now) + lateness;
  while (now < end) {
    ++ticks;
    now += pacer.Next(now) + lateness;
  }
  return ticks;
}

TEST(TickPacer, KeepsTheRateWhateverTheTimersLateness) {
  EXPECT_EQ(TickPacer().period(), 15625000ns);
  for (const nanoseconds lateness :
       {0ns, nanoseconds(300us), nanoseconds(900us), nanoseconds(3ms)}) {
    SCOPED_TRACE(::testing::Message() << "lateness " << lateness.count() << " ns");
    const int ticks = TicksInOneSecond(lateness);
    EXPECT_GE(ticks, kTicksPerSecond - 1);
    EXPECT_LE(ticks, kTicksPerSecond);
  }
}

TEST(TickPacer, AlternatesWholeMillisecondsAroundTheDeadlines) {
  TickPacer pacer;
  nanoseconds now = 0ns;
  std::vector<long> delays;
  delays.push_back(long(pacer.Start(now).count()));
  for (int i = 0; i < 7; ++i) {
    now += milliseconds(delays.back());
    delays.push_back(long(pacer.Next(now).count()));
  }
  // Deadlines at 15.625, 31.25, 46.875, 62.5 ms... rounded each from the last firing.
  EXPECT_EQ(delays, (std::vector<long>{16, 15, 16, 16, 15, 16, 15, 16}));
}

TEST(TickPacer, ALateTickDoesNotCatchUp) {
  TickPacer pacer;
  nanoseconds now = 0ns;
  now += pacer.Start(now);
  // The program stalls for 200 ms (a dozen periods) before this tick returns.
  now += 200ms;
  const milliseconds delay = pacer.Next(now);
  EXPECT_GT(delay, 0ms) << "no burst of ticks to make up for the stall";
  EXPECT_LE(delay, 16ms);
  now += delay;
  EXPECT_GE(pacer.Next(now), 15ms) << "and a steady pace after it";
}

}  // namespace
}  // namespace elastica
