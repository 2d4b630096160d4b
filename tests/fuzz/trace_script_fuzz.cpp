// Fuzzes the trace tool's script reader, and runs the short scripts it
// accepts through the program objects: nothing may crash, hang or read out
// of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "script/trace_run.h"
#include "script/trace_script.h"

namespace {

// Longer runs add time, not coverage.
constexpr std::uint64_t kMostTicksRun = 2000;

class Discard final : public elastica::trace::TraceSink {
 public:
  bool AfterTick(std::uint64_t, const elastica::World&, bool) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace elastica::trace;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using elastica::Scene;
  for (const Scene scene : {Scene::Box, Scene::Chain}) {
    const ScriptResult read = ParseScript(text, scene);
    if (!read.ok()) continue;
    const Script& script = read.script;
    std::uint64_t ticks = 0;
    for (const ScriptLine& line : script.lines) ticks += line.ticks;
    if (ticks <= kMostTicksRun) {
      Discard sink;
      RunScript(scene, script, sink);
    }
  }
  return 0;
}
