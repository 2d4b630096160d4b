// Runs a session's ticks at rest, the square settled in its corner, for
// counting the instructions of one with callgrind:
//   valgrind --tool=callgrind --toggle-collect='RunMeasuredTicks*'
//   build/bench/session_tick_instructions
// then divide the collected total by the number of ticks it prints. The
// ticks measured span eight of the states the timeline keeps, so that
// their share is in the count. `session_tick_instructions chain
// labels,trails,arrows` counts the chain's, with those shown over it, and
// `session_tick_instructions box none graph` wobble's with its graph shown,
// which follows the session as a front end's does.
#include <cstdio>
#include <optional>
#include <string_view>

#include "session/picture_extras.h"
#include "session/session.h"
#include "session/shown_graph.h"

namespace {

constexpr int kSettleTicks = 6000;
constexpr int kMeasuredTicks = 2048;

}  // namespace

// Outside any namespace and never inlined, so that callgrind can collect
// exactly these ticks.
// A tick as a front end takes it: with the graph shown, laid out at a
// window's plot's size whenever it followed.
void Tick(elastica::Session& session) {
  if (session.Tick().graph) session.graph().LayOut(480, 240);
}

__attribute__((noinline)) void RunMeasuredTicks(elastica::Session& session) {
  for (int i = 0; i < kMeasuredTicks; ++i) Tick(session);
}

int main(int argc, char** argv) {
  const bool chain = argc > 1 && std::string_view(argv[1]) == "chain";
  elastica::Session session(chain ? elastica::Scene::Chain : elastica::Scene::Box);
  if (argc > 2 && std::string_view(argv[2]) != "none") {
    const std::optional<elastica::PictureExtras> shown = elastica::ReadPictureExtras(argv[2]);
    if (!shown) {
      std::fprintf(stderr, "session_tick_instructions: not a list to show: %s\n", argv[2]);
      return 2;
    }
    session.Show(*shown, false);
  }
  if (argc > 3 && std::string_view(argv[3]) == "graph") session.graph().Show(true);
  for (int i = 0; i < kSettleTicks; ++i) Tick(session);
  RunMeasuredTicks(session);
  std::printf("%d\n", kMeasuredTicks);
}
