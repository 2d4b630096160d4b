// A seek through an hour of wobble with a mass dragged all the time
// (230,400 ticks), beside one world step and one tick of the program: what
// the timeline costs to go anywhere, and what it holds.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <memory>
#include <random>

#include "core/physics.h"
#include "programs/tick_pacer.h"
#include "session/session.h"
#include "wobble/box_scene.h"

namespace {

using elastica::Session;

constexpr std::uint64_t kHour = 3600 * elastica::kTicksPerSecond;

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// The hour: a press on the square, then the pointer going round and round
// with the mass held, a move every tick.
struct Hour {
  std::unique_ptr<Session> session;
  std::size_t bytes = 0;

  Hour() {
    const std::size_t before = HeapInUse();
    session = std::make_unique<Session>(elastica::Scene::Box);
    session->TakeFromUser(elastica::PressCommand(330, 380));
    for (std::uint64_t t = 0; t < kHour; ++t) {
      const float phase = float(t % 256) / 256.0f * 6.2831853f;
      session->TakeFromUser(elastica::MoveCommand(330.0f + 60.0f * __builtin_cosf(phase),
                                                  300.0f + 60.0f * __builtin_sinf(phase)));
      session->Tick();
    }
    bytes = HeapInUse() - before;
  }
};

Hour& TheHour() {
  static Hour hour;
  return hour;
}

// Any tick of the hour, at random; the worst lie just before a kept state.
void BM_SeekAnyTickOfAnHour(benchmark::State& state) {
  Hour& hour = TheHour();
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::uint64_t> tick(0, kHour);
  for (auto _ : state) hour.session->Seek(tick(random));
  state.counters["MiB held"] = double(hour.bytes) / (1 << 20);
}
BENCHMARK(BM_SeekAnyTickOfAnHour)->Unit(benchmark::kMicrosecond);

void BM_SeekTheWorstTickOfAnHour(benchmark::State& state) {
  Hour& hour = TheHour();
  std::uint64_t n = 0;
  for (auto _ : state) {
    // Ticks after a kept state, playing the most of them.
    hour.session->Seek(
        (++n % (kHour / elastica::kTicksPerKeyframe) + 1) * elastica::kTicksPerKeyframe - 1);
  }
}
BENCHMARK(BM_SeekTheWorstTickOfAnHour)->Unit(benchmark::kMicrosecond);

// Beside them: one settled world step, and one tick of a playing session
// (its step, drawing its frame, and the timeline's share).
void BM_OneWorldStep(benchmark::State& state) {
  elastica::World world;
  elastica::SetDefaultParams(world.WorldParams);
  elastica::BuildBoxScene(world);
  for (auto _ : state) {
    elastica::StepWorld(world, elastica::kBoxStep);
    benchmark::DoNotOptimize(world);
  }
}
BENCHMARK(BM_OneWorldStep);

void BM_OneTickOfAPlayingSession(benchmark::State& state) {
  Session session(elastica::Scene::Box);
  for (auto _ : state) benchmark::DoNotOptimize(session.Tick());
}
BENCHMARK(BM_OneTickOfAPlayingSession);

}  // namespace
