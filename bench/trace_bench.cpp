// The trace tool's throughput through the program objects, with output off.
#include <benchmark/benchmark.h>

#include <string>

#include "script/trace_run.h"
#include "script/trace_script.h"

namespace {

using elastica::Scene;
using namespace elastica::trace;

constexpr int kTicks = 10000;

class Discard final : public TraceSink {
 public:
  bool AfterTick(std::uint64_t, const elastica::World& world, bool) override {
    float x = world.Masses[0].Position.x;
    benchmark::DoNotOptimize(x);
    return true;
  }
};

void BM_Trace(benchmark::State& state, Scene scene, const char* text) {
  const Script script = ParseScript(text, scene).script;
  Discard sink;
  for (auto _ : state) RunScript(scene, script, sink);
  state.SetItemsProcessed(state.iterations() * kTicks);
}
BENCHMARK_CAPTURE(BM_Trace, wobble, Scene::Box, "tick 10000\n");
BENCHMARK_CAPTURE(BM_Trace, chain, Scene::Chain,
                  "window 0 0\ntick 5000\nwindow 300 0\ntick 5000\n");

// A whole script, read and run, in megabytes a second: one of a box's text
// a million digits long and a hundred thousand Sets before its one tick,
// and one of plain ticks of about the same size. Neither's rate may fall
// with what a line holds: each Set takes the numbers read once.
std::string BusyScript() {
  std::string text = "type 1 " + std::string(1000000, '1') + '\n';
  for (int i = 0; i < 100000; ++i) text += "set\n";
  return text + "tick\n";
}
std::string TickScript() {
  std::string text;
  while (text.size() < 1400000) text += "tick\n";
  return text;
}

void BM_ReadAndRun(benchmark::State& state, std::string (*make)()) {
  const std::string text = make();
  Discard sink;
  for (auto _ : state) {
    const ScriptResult read = ParseScript(text, Scene::Box);
    RunScript(Scene::Box, read.script, sink);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK_CAPTURE(BM_ReadAndRun, busy_before_a_tick, BusyScript)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadAndRun, plain_ticks, TickScript)->Unit(benchmark::kMillisecond);

}  // namespace
