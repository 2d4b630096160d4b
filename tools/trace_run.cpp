#include "tools/trace_run.h"

#include "chain/chain_program.h"
#include "view/null_surface.h"
#include "wobble/box_program.h"

namespace elastica::trace {

namespace {

// The program as the script sees it: the commands that only one program
// takes, and the tick. The chain's driver stands in for its window.
struct BoxDriver {
  BoxProgram program;

  BoxDriver() { program.Load(); }
  void Tick(DrawSurface& surface) { program.Tick(surface); }
  void Restart() { program.Restart(); }
  void Apply(const Script& script, const Command& c) {
    if (c.op == Op::Type) program.SetOptionText(c.box, script.TextOf(c));
    if (c.op == Op::Set) program.ApplyOptions();
  }
};

struct ChainDriver {
  ChainProgram program;
  float left = 0.0f;  // twips
  float top = 0.0f;

  ChainDriver() { program.Load(left, top); }
  void Tick(DrawSurface& surface) { program.Tick(surface, left, top); }
  void Restart() { program.Restart(left, top); }
  void Apply(const Script&, const Command& c) {
    if (c.op == Op::Window) {
      left = c.x;
      top = c.y;
    }
  }
};

template <typename Driver>
bool Run(const Script& script, TraceSink& sink) {
  Driver driver;
  NullSurface surface;
  std::uint64_t ticks = 0;
  for (const Command& c : script.commands) {
    switch (c.op) {
      case Op::Tick:
        for (std::uint32_t n = 0; n < c.count; ++n) {
          driver.Tick(surface);
          if (!sink.AfterTick(++ticks, driver.program.world(), driver.program.StepUndone())) {
            return false;
          }
        }
        break;
      case Op::Press:
        driver.program.Press(c.x, c.y);
        break;
      case Op::Move:
        driver.program.Move(c.x, c.y);
        break;
      case Op::Release:
        driver.program.Release();
        break;
      case Op::Restart:
        driver.Restart();
        break;
      default:
        driver.Apply(script, c);
        break;
    }
  }
  return true;
}

}  // namespace

bool RunScript(Scene scene, const Script& script, TraceSink& sink) {
  return scene == Scene::Box ? Run<BoxDriver>(script, sink) : Run<ChainDriver>(script, sink);
}

}  // namespace elastica::trace
