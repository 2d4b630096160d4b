// A replay of four hours (921,600 ticks) with the graph shown, as the
// windows and the page play it: a session's Tick for each call, which
// follows the graph every few calls; once with a megabyte typed
// in a box before the first tick, once with the box as it is. Prints, for
// each, how many of the front end's calls a second it keeps up (64 play it
// on time) and the memory after the first minute and at the end, which
// stay flat. Plain C++, so that the same source measures the native build
// and the web build under node.
#include <chrono>
#include <cstdio>
#include <string>

#include "session/session.h"
#include "session/shown_graph.h"

#ifdef __EMSCRIPTEN__
// The module's memory: wasm grows it and never gives it back.
double MemoryBytes() { return double(__builtin_wasm_memory_size(0)) * 65536.0; }
#else
#include <unistd.h>

#include <fstream>
// The resident set, as the kernel counts it.
double MemoryBytes() {
  std::ifstream statm("/proc/self/statm");
  double pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * double(::sysconf(_SC_PAGESIZE));
}
#endif

namespace {

constexpr std::uint64_t kTicks = 4 * 3600 * 64;
constexpr std::uint64_t kMinute = 60 * 64;

void Soak(const char* name, const std::string& before) {
  using Clock = std::chrono::steady_clock;
  const std::string recording = before + "tick " + std::to_string(kTicks) + "\n";
  elastica::Session session(elastica::Scene::Box);
  session.graph().Show(true);
  if (!session.Replay(recording, "soak.txt").empty()) {
    std::printf("%s: not played\n", name);
    return;
  }
  double minute = 0;
  const Clock::time_point start = Clock::now();
  for (std::uint64_t call = 1; session.Replaying(); ++call) {
    session.Tick();
    if (call == kMinute) minute = MemoryBytes();
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%s: %.0f calls a second, %.1f MB after a minute, %.1f MB after four hours\n", name,
              double(kTicks) / seconds, minute / 1e6, MemoryBytes() / 1e6);
}

}  // namespace

int main() {
  Soak("an empty box", "");
  Soak("a megabyte in a box", "type 1 0." + std::string(std::size_t(1) << 20, '9') + "\nset\n");
  return 0;
}
