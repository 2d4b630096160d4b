#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chain/chain_program.h"
#include "chain/chain_scene.h"
#include "tests/commands.h"
#include "tests/float_bits.h"
#include "tests/recording_surface.h"
#include "wobble/box_program.h"

namespace elastica {
namespace {

using testing::Circle;
using testing::DrawCall;
using testing::Give;
using testing::Line;
using testing::RecordingSurface;
using testing::Tick;
using testing::TickAt;

BoxProgram LoadedBox() {
  BoxProgram program;
  return program;
}

TEST(BoxProgram, FirstFrameDrawsSpringsThenWalls) {
  BoxProgram program = LoadedBox();
  RecordingSurface surface;
  Tick(program, surface);

  const float top = 1.10000002f, bottom = 101.099998f;
  struct P {
    float x, y;
  };
  const P m[4] = {{1, top}, {1, bottom}, {101, top}, {101, bottom}};
  std::vector<DrawCall> expected = {{DrawCall::kClear}};
  const int ends[6][2] = {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {1, 3}, {0, 3}};
  for (const auto& e : ends) {
    const P a = m[e[0]], b = m[e[1]];
    expected.push_back(Circle(a.x, a.y));
    expected.push_back(Circle(b.x, b.y));
    expected.push_back(Line(a.x, a.y, b.x, b.y));
  }
  expected.push_back(Line(0, 0, 700, 0));
  expected.push_back(Line(700, 0, 100, 500));
  expected.push_back(Line(700, 500, 0, 500));
  expected.push_back(Line(0, 500, 0, 0));
  EXPECT_EQ(surface.calls, expected);
}

TEST(ChainProgram, FirstFrameDrawsTheLinksAndNoWalls) {
  ChainProgram program;
  RecordingSurface surface;
  TickAt(program, surface, 0, 0);
  const float y[5] = {360.100006f, 320.100006f, 280.100006f, 240.100006f, 200};
  const int ends[4][2] = {{4, 3}, {3, 2}, {2, 1}, {1, 0}};
  std::vector<DrawCall> expected = {{DrawCall::kClear}};
  for (const auto& e : ends) {
    expected.push_back(Circle(300, y[e[0]]));
    expected.push_back(Circle(300, y[e[1]]));
    expected.push_back(Line(300, y[e[0]], 300, y[e[1]]));
  }
  EXPECT_EQ(surface.calls, expected);
}

TEST(BoxProgram, SetReadsTheSixBoxesLeniently) {
  BoxProgram program = LoadedBox();
  EXPECT_EQ(program.world().Springs[0].Stiffness, 0.2f) << "the panel starts at 0.3 unapplied";
  Give(program, SetCommand());
  EXPECT_EQ(program.world().WorldParams, (Params{1.0f, 0.7f, 0.8f, 0.2f, 0.3f, 100.0f, 0.1f}));
  for (SlotIndex s = 0; s < 6; ++s) EXPECT_EQ(program.world().Springs[s].Stiffness, 0.3f);

  Give(program, TypeCommand(0, "2.5kg"));
  Give(program, TypeCommand(1, "0,5"));
  Give(program, TypeCommand(5, "abc"));
  Give(program, SetCommand());
  EXPECT_EQ(program.world().WorldParams.Weight, 2.5f);
  EXPECT_EQ(program.world().WorldParams.Friction, 0.0f);
  EXPECT_EQ(program.world().WorldParams.Gravity, 0.0f);
  EXPECT_EQ(program.world().Masses[3].Mass, 2.5f);
  EXPECT_EQ(program.OptionText(0), "2.5kg") << "the boxes keep what was typed";

  Give(program, TypeCommand(0, std::string(60, '9')));
  Give(program, SetCommand());
  EXPECT_TRUE(std::isinf(program.world().WorldParams.Weight)) << "beyond float: infinity";
}

TEST(BoxProgram, SetPutsTheSquareBackWithItsVelocities) {
  BoxProgram program = LoadedBox();
  RecordingSurface surface;
  for (int i = 0; i < 50; ++i) Tick(program, surface);
  const Vector3 velocity = program.world().Masses[1].Velocity;
  Give(program, SetCommand());
  EXPECT_EQ(program.world().Masses[1].Position, (Vector3{1, 101, 0}));
  EXPECT_EQ(program.world().Masses[1].Velocity, velocity);
  EXPECT_FALSE(program.StepUndone());
}

// A Weight of 0 divides by zero; the step is undone instead of leaving the
// square in NaN for good, and a Set with a good Weight restarts it at rest.
TEST(BoxProgram, AnOutOfRangeStepIsUndoneAndSetRecovers) {
  BoxProgram program = LoadedBox();
  RecordingSurface surface;
  for (int i = 0; i < 20; ++i) Tick(program, surface);
  Give(program, TypeCommand(0, "0"));
  Give(program, SetCommand());
  const World before = program.world();
  surface.calls.clear();
  Tick(program, surface);
  EXPECT_TRUE(program.StepUndone());
  EXPECT_EQ(program.world().Masses, before.Masses) << "the whole table returns";
  EXPECT_EQ(surface.calls.size(), 1u + 6 * 3 + 4) << "the undone tick still draws";

  // The drag still works while the steps are undone.
  Give(program, MoveCommand(300, 300));
  Give(program, PressCommand(0, 0));
  Tick(program, surface);
  EXPECT_EQ(program.world().Masses[0].Position, (Vector3{300, 300, 0}));
  Give(program, ReleaseCommand());

  Give(program, TypeCommand(0, "1"));
  Give(program, SetCommand());
  for (SlotIndex i = 0; i < 4; ++i) {
    EXPECT_EQ(program.world().Masses[i].Velocity, (Vector3{0, 0, 0})) << "laid out at rest";
  }
  Tick(program, surface);
  EXPECT_FALSE(program.StepUndone());
  EXPECT_EQ(testing::Bits(program.world().Masses[0].Position.y), 0x3F8CCCCDu)
      << "the square falls as from a fresh start";
}

TEST(BoxProgram, APressAndReleaseWithoutATickMoveNothing) {
  BoxProgram program = LoadedBox();
  const World before = program.world();
  Give(program, PressCommand(101, 1));
  Give(program, ReleaseCommand());
  EXPECT_EQ(program.world(), before);
  EXPECT_EQ(program.drag().DragIndex, 2);
  EXPECT_EQ(program.drag().PointerPos, (Vector3{101, 1, 0}));
}

TEST(BoxProgram, AFlingLeavesAgainstThePointersLastMovement) {
  BoxProgram program = LoadedBox();
  RecordingSurface surface;
  Give(program, MoveCommand(101, 101));
  Give(program, PressCommand(101, 101));  // mass 3
  for (int x = 106; x <= 126; x += 5) {
    Give(program, MoveCommand(float(x), 101));
    Tick(program, surface);
    EXPECT_EQ(program.world().Masses[3].Velocity.x, -5.0f);
  }
  Give(program, ReleaseCommand());
  EXPECT_EQ(program.world().Masses[3].Position.x, 126.0f);
  Tick(program, surface);
  EXPECT_LT(program.world().Masses[3].Position.x, 126.0f) << "it moves off to the left";
}

// The same fling under the natural rules: it leaves the way it was thrown,
// in both programs, and a mass held still has no velocity; a restart and a
// Set keep the rules.
TEST(NaturalDrag, AFlingToTheRightLeavesToTheRight) {
  BoxProgram box = LoadedBox();
  ChainProgram chain;
  RecordingSurface surface;
  for (Program* program : {static_cast<Program*>(&box), static_cast<Program*>(&chain)}) {
    SCOPED_TRACE(program == &box ? "wobble" : "chain");
    Give(*program, DragCommand(true));
    Give(*program, RestartCommand());
    Give(*program, SetCommand());
    // The lowest mass of the chain once it hangs still; the square's at its start.
    if (program == &chain) {
      for (int i = 0; i < 2000; ++i) TickAt(chain, surface, 0, 0);
    }
    const SlotIndex slot = 3;
    const float x = std::round(program->world().Masses[slot].Position.x);
    const float y = std::round(program->world().Masses[slot].Position.y);
    Give(*program, PressCommand(x + 0.25f, y));
    Tick(*program, surface);
    EXPECT_EQ(program->world().Masses[slot].Velocity, (Vector3{0, 0, 0})) << "held still";
    for (int i = 1; i <= 4; ++i) {
      Give(*program, MoveCommand(x + float(5 * i), y));
      Tick(*program, surface);
      EXPECT_EQ(program->world().Masses[slot].Velocity.x, 5.0f);
    }
    Give(*program, ReleaseCommand());
    Tick(*program, surface);
    EXPECT_GT(program->world().Masses[slot].Position.x, x + 20) << "it moves off to the right";
  }
}

TEST(ChainProgram, TheWindowsMovementPushesTheChain) {
  struct Case {
    const char* name;
    float left, top;  // where the window is at the tick
    Vector3 push;     // expected FramePush
  };
  // Loaded at (3000, 1500) twips.
  const std::vector<Case> cases = {
      {"still", 3000, 1500, {0, 0, 0}},
      {"20 px right, 10 px up", 3300, 1350, {-0.6f, 0.3f, 0}},
      {"then still again", 3300, 1350, {0, 0, 0}},
      {"1 px left", 3285, 1350, {0.03f, 0, 0}},
      {"fractional twips round half to even", 3285.5f, 1350, {-0.001f, 0, 0}},
      {"onto a third screen, beyond 16 bits", 3285 + 500000, 1350, {-999.998f, 0, 0}},
  };
  ChainProgram program;
  Give(program, StartCommand(3000, 1500));
  RecordingSurface surface;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TickAt(program, surface, c.left, c.top);
    EXPECT_EQ(program.world().FramePush, c.push);
    EXPECT_EQ(program.world().Masses[kChainAnchor].Position, (Vector3{300, 200, 0}));
  }
  EXPECT_EQ(program.LastLeft(), 503285);
  EXPECT_EQ(program.LastTop(), 1350);
}

TEST(ChainProgram, RemembersPositionsBeyond32BitsSaturated) {
  ChainProgram program;
  Give(program, StartCommand(1e10f, -1e10f));
  EXPECT_EQ(program.LastLeft(), 2147483647);
  EXPECT_EQ(program.LastTop(), -2147483648);
}

// A restart must leave nothing of the run before it: a world that ran away,
// a drag held, options typed and set.
TEST(BoxProgram, RestartIsAFreshStart) {
  BoxProgram program = LoadedBox();
  RecordingSurface surface;
  Give(program, PressCommand(101, 101));
  Give(program, MoveCommand(150, 120));
  Give(program, TypeCommand(0, "0"));
  Give(program, TypeCommand(5, "2e-1"));
  Give(program, SetCommand());
  for (int i = 0; i < 5; ++i) Tick(program, surface);
  ASSERT_TRUE(program.StepUndone());

  Give(program, RestartCommand());
  const BoxProgram fresh = LoadedBox();
  EXPECT_EQ(program.world(), fresh.world());
  EXPECT_EQ(program.drag(), fresh.drag());
  EXPECT_FALSE(program.StepUndone());
  for (int box = 0; box < kOptionBoxes; ++box) {
    EXPECT_EQ(program.OptionText(box), kOptionInitialTexts[std::size_t(box)]);
  }
  BoxProgram again = fresh;
  Tick(program, surface);
  Tick(again, surface);
  EXPECT_EQ(program.world(), again.world());
}

TEST(ChainProgram, RestartRemembersWhereTheWindowStandsNow) {
  ChainProgram program;
  RecordingSurface surface;
  Give(program, PressCommand(300, 360));
  Give(program, MoveCommand(330, 300));
  TickAt(program, surface, 4500, 0);
  TickAt(program, surface, 4500, 0);

  Give(program, WindowCommand(9000, 1500));
  Give(program, RestartCommand());
  ChainProgram fresh;
  Give(fresh, StartCommand(9000, 1500));
  EXPECT_EQ(program.world(), fresh.world());
  EXPECT_EQ(program.drag(), fresh.drag());
  EXPECT_EQ(program.LastLeft(), 9000);
  EXPECT_EQ(program.LastTop(), 1500);
  // No push from the window's old position.
  TickAt(program, surface, 9000, 1500);
  EXPECT_EQ(program.world().FramePush, (Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace elastica
