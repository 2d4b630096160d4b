// Runs the settled box world for a fixed number of steps, for counting the
// instructions of one step with callgrind:
//   valgrind --tool=callgrind --toggle-collect='RunMeasuredSteps*' build/bench/step_instructions
// then divide the collected total by the number of steps it prints.
#include <cstdio>

#include "core/physics.h"
#include "wobble/box_scene.h"

namespace {

constexpr int kSettleSteps = 6000;
constexpr int kMeasuredSteps = 10000;

}  // namespace

// Outside any namespace and never inlined, so that callgrind can collect
// exactly these steps.
__attribute__((noinline)) void RunMeasuredSteps(elastica::World& world) {
  for (int i = 0; i < kMeasuredSteps; ++i) elastica::StepWorld(world, elastica::kBoxStep);
}

int main() {
  elastica::World world;
  elastica::SetDefaultParams(world.WorldParams);
  elastica::BuildBoxScene(world);
  for (int i = 0; i < kSettleSteps; ++i) elastica::StepWorld(world, elastica::kBoxStep);
  RunMeasuredSteps(world);
  // Keeps the work observable.
  std::printf("%d steps; mass 0 at %.9g %.9g\n", kMeasuredSteps, double(world.Masses[0].Position.x),
              double(world.Masses[0].Position.y));
  return 0;
}
