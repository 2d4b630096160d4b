/*
 * Runs a script without a window by putting a program object behind the ScriptDriver interface.
 * RunScript picks the driver for the scene; Run then lets ScriptPlayer work it tick by tick and
 * hands the world to the sink after each one, until the script ends, an expect differs or the sink
 * returns false. The drivers load their programs on construction, before the first command.
 */
#include "tools/trace_run.h"

#include "chain/chain_program.h"
#include "view/null_surface.h"
#include "wobble/box_program.h"

namespace elastica::trace {

namespace {

// The program as a script drives it; the chain's driver stands in for its
// window, whose position it keeps.
class BoxDriver final : public ScriptDriver {
 public:
  BoxDriver() { program_.Load(); }
  void RunTick() override { program_.Tick(surface_); }
  void Press(float x, float y) override { program_.Press(x, y); }
  void Move(float x, float y) override { program_.Move(x, y); }
  void Release() override { program_.Release(); }
  void Restart() override { program_.Restart(); }
  void Type(int box, std::string_view text) override { program_.SetOptionText(box, text); }
  void Set() override { program_.ApplyOptions(); }
  const World& world() const override { return program_.world(); }
  bool StepUndone() const { return program_.StepUndone(); }

 private:
  BoxProgram program_;
  NullSurface surface_;
};

class ChainDriver final : public ScriptDriver {
 public:
  // The default initializers below have run by now, so left_ and top_ are 0 although declared
  // after program_.
  ChainDriver() { program_.Load(left_, top_); }
  void RunTick() override { program_.Tick(surface_, left_, top_); }
  void Press(float x, float y) override { program_.Press(x, y); }
  void Move(float x, float y) override { program_.Move(x, y); }
  void Release() override { program_.Release(); }
  void Restart() override { program_.Restart(left_, top_); }
  void Window(float left, float top) override {
    // Only kept here; the program gets it with the next Tick, Restart or Load.
    left_ = left;
    top_ = top;
  }
  // Before the first tick: the chain as loaded with its window there.
  void Start(float left, float top) override {
    // Position first, as the Load below reads it; this replaces the chain the constructor loaded
    // at (0, 0).
    Window(left, top);
    program_.Load(left_, top_);
  }
  const World& world() const override { return program_.world(); }
  bool StepUndone() const { return program_.StepUndone(); }

 private:
  ChainProgram program_;
  NullSurface surface_;
  float left_ = 0.0f;  // twips
  float top_ = 0.0f;
};

// A template, because StepUndone is not part of ScriptDriver.
template <typename Driver>
RunResult Run(const Script& script, TraceSink& sink) {
  Driver driver;
  ScriptPlayer player(script, driver);
  std::uint64_t ticks = 0;
  for (;;) {
    switch (player.Next()) {
      case ScriptPlayer::Step::Ticked:
        // Counted before the call, so the first tick is 1; StepUndone is read before another tick
        // can run.
        if (!sink.AfterTick(++ticks, driver.world(), driver.StepUndone())) {
          return {.outcome = RunResult::Outcome::SinkStopped, .difference = {}};
        }
        break;
      case ScriptPlayer::Step::Ended:
        return {};
      case ScriptPlayer::Step::Differs:
        return {.outcome = RunResult::Outcome::Differs, .difference = player.difference()};
    }
  }
}

}  // namespace

RunResult RunScript(Scene scene, const Script& script, TraceSink& sink) {
  return scene == Scene::Box ? Run<BoxDriver>(script, sink) : Run<ChainDriver>(script, sink);
}

}  // namespace elastica::trace
