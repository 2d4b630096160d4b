// The world step on its own: the falling and the settled square, and the chain.
#include <benchmark/benchmark.h>

#include "chain/chain_scene.h"
#include "core/physics.h"
#include "wobble/box_scene.h"

namespace {

using elastica::kBoxStep;
using elastica::kChainStep;
using elastica::StepWorld;
using elastica::World;

// Ticks until the square first strikes the floor.
constexpr int kFallingSteps = 64;
constexpr int kSettleSteps = 6000;

World FreshBox() {
  World world;
  elastica::SetDefaultParams(world.WorldParams);
  elastica::BuildBoxScene(world);
  return world;
}

void BM_StepWorld_BoxFalling(benchmark::State& state) {
  const World fresh = FreshBox();
  for (auto _ : state) {
    World world = fresh;
    for (int i = 0; i < kFallingSteps; ++i) StepWorld(world, kBoxStep);
    benchmark::DoNotOptimize(world);
  }
  state.SetItemsProcessed(state.iterations() * kFallingSteps);
}
BENCHMARK(BM_StepWorld_BoxFalling);

void BM_StepWorld_BoxSettled(benchmark::State& state) {
  World world = FreshBox();
  for (int i = 0; i < kSettleSteps; ++i) StepWorld(world, kBoxStep);
  for (auto _ : state) {
    StepWorld(world, kBoxStep);
    benchmark::DoNotOptimize(world);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepWorld_BoxSettled);

void BM_StepWorld_ChainHanging(benchmark::State& state) {
  World world;
  elastica::BuildChainScene(world);
  for (auto _ : state) {
    StepWorld(world, kChainStep);
    benchmark::DoNotOptimize(world);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepWorld_ChainHanging);

}  // namespace
