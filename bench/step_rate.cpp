// Ticks a second of the wobble program, headless: a new program of the
// square, 6400 ticks (100 s of its time: the fall, the bounces and the
// rest), again and again for about a second a round; the best of three
// rounds. Plain C++, so that the same source measures the native build and
// the web build under node (bench/web_bench.sh).
#include <chrono>
#include <cstdio>

#include "view/null_surface.h"
#include "wobble/box_program.h"

int main() {
  using Clock = std::chrono::steady_clock;
  constexpr int kTicksARun = 6400;
  double best = 0;
  for (int round = 0; round < 3; ++round) {
    double ticks = 0;
    const Clock::time_point start = Clock::now();
    double seconds = 0;
    while (seconds < 1.0) {
      elastica::BoxProgram program;
      elastica::NullSurface frame;
      for (int i = 0; i < kTicksARun; ++i) program.Take(elastica::TickCommand(), frame);
      ticks += kTicksARun;
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    if (ticks / seconds > best) best = ticks / seconds;
  }
  std::printf("%.0f\n", best);
  return 0;
}
