// The graph's cost at its largest live span: ten minutes of four quantities
// (38,400 points a line), laid out in a plot of a window's size, beside
// the copy of its rows that any lay-out reads them from, the follow that
// brings it up to date, and the comparison that finds what to paint again.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <variant>

#include "core/physics.h"
#include "programs/command.h"
#include "session/graph.h"
#include "session/graph_choice.h"
#include "session/graph_layout.h"
#include "session/session.h"

namespace {

using elastica::Graph;
using elastica::GraphSpan;
using elastica::Session;

constexpr std::uint64_t kTenMinutes = 38400;
// So many ticks that the last ten minutes, going on a tenth at a time,
// stand whole on the axis.
constexpr std::uint64_t kTicks = kTenMinutes + kTenMinutes / elastica::kGraphSteps - 1;
constexpr int kWidth = 800, kHeight = 300;

// Ten minutes of wobble with a mass dragged round and round, graphed over
// its last ten minutes: four quantities that move all the time.
struct TenMinutes {
  Session session{elastica::Scene::Box};
  Graph graph;

  TenMinutes() {
    graph.Choose(std::get<elastica::GraphChoice>(elastica::ReadGraphChoice(
        "t:m1.y,m1.vy,s1.extension,total", session.program().stepForm())));
    graph.SetSpan(elastica::kGraphSpans.size() - 1);
    session.WatchQuantities(graph.watched());
    session.TakeFromUser(elastica::PressCommand(330, 380));
    for (std::uint64_t t = 0; t < kTicks; ++t) {
      session.TakeFromUser(
          elastica::MoveCommand(float(300 + (t * 7) % 200), float(200 + (t * 3) % 150)));
      session.Tick();
    }
    graph.Follow(session);
  }
};

TenMinutes& Shared() {
  static TenMinutes ten;
  return ten;
}

void BM_LayFourLinesOfTenMinutes(benchmark::State& state) {
  const GraphSpan span = GraphSpan::Of(Shared().graph);
  for (auto _ : state) benchmark::DoNotOptimize(elastica::LayGraph(span, kWidth, kHeight));
  state.counters["points"] = double(4 * span.values.size());
}
BENCHMARK(BM_LayFourLinesOfTenMinutes)->Unit(benchmark::kMillisecond);

// The reference: the rows copied out of the graph, which every lay-out
// reads.
void BM_CopyTheRowsOfTenMinutes(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(GraphSpan::Of(Shared().graph));
}
BENCHMARK(BM_CopyTheRowsOfTenMinutes)->Unit(benchmark::kMillisecond);

// A follow of the playing program: four ticks more, the rows moved on.
void BM_FollowTenMinutes(benchmark::State& state) {
  TenMinutes& ten = Shared();
  for (auto _ : state) {
    for (int i = 0; i < elastica::kGraphFollowCalls; ++i) ten.session.Tick();
    ten.graph.Follow(ten.session);
  }
}
BENCHMARK(BM_FollowTenMinutes)->Unit(benchmark::kMillisecond);

void BM_WhatToPaintAgain(benchmark::State& state) {
  const GraphSpan span = GraphSpan::Of(Shared().graph);
  const elastica::GraphLayout before = elastica::LayGraph(span, kWidth, kHeight);
  GraphSpan moved = span;
  moved.shownTick -= 1;
  const elastica::GraphLayout after = elastica::LayGraph(moved, kWidth, kHeight);
  for (auto _ : state) benchmark::DoNotOptimize(elastica::ColumnsChanged(before, after));
}
BENCHMARK(BM_WhatToPaintAgain)->Unit(benchmark::kMillisecond);

}  // namespace
