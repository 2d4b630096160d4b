// The trace tool's throughput through the program objects, with output off.
#include <benchmark/benchmark.h>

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

}  // namespace
