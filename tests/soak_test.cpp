// A million ticks of each program, with random pointer input, random option
// texts and random window positions: nothing throws, the free masses stay
// finite, the anchor stays put, the world stays planar and only free masses
// are ever dragged.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "chain/chain_program.h"
#include "chain/chain_scene.h"
#include "core/guarded_step.h"
#include "tests/commands.h"
#include "view/null_surface.h"
#include "wobble/box_program.h"

namespace elastica {
namespace {

using testing::Give;
using testing::Tick;
using testing::TickAt;

constexpr int kTicks = 1000000;
// A fixed seed repeats the same run under the same standard library, so a reported tick can be
// reached again. The chain test adds 1 to get a stream of its own.
constexpr unsigned kSeed = 20261222;

// Checks the invariants after a tick; returns an empty string when they hold.
std::string Broken(const World& world, const DragState& drag) {
  if (!FreeMassesFinite(world.Masses)) return "free mass not finite";
  for (SlotIndex i = 0; i < MassTable::kCapacity; ++i) {
    const PointMass& m = world.Masses[i];
    // NaN compares unequal to 0, so it is reported here too, while -0 passes. The loop covers the
    // whole table, not just the free masses checked above.
    if (m.Position.z != 0 || m.Velocity.z != 0 || m.Force.z != 0) return "a z that is not 0";
  }
  for (SlotIndex w = 0; w < WallTable::kCapacity; ++w) {
    if (world.Walls[w].Start.z != 0 || world.Walls[w].End.z != 0) return "a wall left the plane";
  }
  if (world.FramePush.z != 0) return "the push left the plane";
  // Checked whether or not a drag is under way, so the index has to stay within 0 to kFreeMasses -
  // 1 between drags as well.
  if (drag.DragIndex < 0 || drag.DragIndex >= kFreeMasses) return "dragged a slot that is not free";
  return {};
}

// Pointer input inside the picture, far outside it, and up to the 16-bit limits.
struct Pointer {
  // A reference, so that pointer input and the test's other draws share one stream; a copy would
  // repeat the same numbers in both.
  std::mt19937& random;

  float Coordinate() {
    switch (random() % 4) {
      case 0:
        return std::uniform_real_distribution<float>(-50, 760)(random);
      case 1:
        return std::uniform_real_distribution<float>(-40000, 40000)(random);
      case 2:
        // Half a unit beyond the largest and smallest 16-bit integers; float holds both values
        // exactly.
        return random() % 2 ? 32767.5f : -32768.5f;
      default:
        return float(random() % 720);
    }
  }

  template <typename Program>
  void Act(Program& program) {
    // Of 64 equal chances one presses, one releases and three move, so a million ticks bring about
    // 15,600 presses. Nothing pairs them: a release can come without a press, and two presses can
    // follow each other.
    switch (random() % 64) {
      case 0:
        Give(program, PressCommand(Coordinate(), Coordinate()));
        break;
      case 1:
        Give(program, ReleaseCommand());
        break;
      case 2:
      case 3:
      case 4:
        Give(program, MoveCommand(Coordinate(), Coordinate()));
        break;
      default:
        break;
    }
  }
};

std::string RandomText(std::mt19937& random) {
  switch (random() % 10) {
    case 0:
      // With 399 zeros this is 1e399, past the largest double (about 1.8e308); with few zeros it
      // is an ordinary number.
      return "1" + std::string(random() % 400, '0');  // huge
    case 1:
      return "0." + std::string(random() % 400, '0') + "1";  // tiny
    case 2:
      return "-" + std::to_string(random() % 1000) + "." + std::to_string(random() % 100);
    case 3:
      return "0";
    case 4:
      return "";
    case 5:
      return "abc";
    case 6:
      return std::string(1000 + random() % 4000, char('0' + random() % 10));
    case 7:
      return std::to_string(std::uniform_real_distribution<double>(-5, 5)(random)) + "kg";
    case 8:
      return std::to_string(std::uniform_real_distribution<double>(0, 2)(random));
    default:
      return "1";
  }
}

TEST(Soak, BoxSurvivesAMillionRandomTicks) {
  std::mt19937 random(kSeed);
  Pointer pointer{random};
  NullSurface surface;
  BoxProgram program;
  int undone = 0;
  for (int tick = 0; tick < kTicks; ++tick) {
    pointer.Act(program);
    if (random() % 2000 == 0) {
      for (int box = 0; box < kOptionBoxes; ++box) {
        // About 500 times a run each box is retyped, with one chance in three of a random text, so
        // odd values get mixed with plain 1s before the set.
        Give(program, TypeCommand(box, random() % 3 == 0 ? RandomText(random) : std::string("1")));
      }
      Give(program, SetCommand());
    }
    Tick(program, surface);
    undone += program.StepUndone() ? 1 : 0;
    const std::string broken = Broken(program.world(), program.drag());
    ASSERT_EQ(broken, "") << "after tick " << tick + 1;
  }
  // Without this the test could pass while the random texts never drove the program into an undone
  // step.
  EXPECT_GT(undone, 0) << "the soak should reach the undone step";
}

TEST(Soak, ChainSurvivesAMillionRandomTicks) {
  std::mt19937 random(kSeed + 1);
  Pointer pointer{random};
  NullSurface surface;
  ChainProgram program;
  float left = 0, top = 0;
  for (int tick = 0; tick < kTicks; ++tick) {
    pointer.Act(program);
    switch (random() % 200) {
      case 0:  // on a second or third monitor
        // At 15 units to the pixel this reaches 86,400 units, or 5,760 pixels, to either side. The
        // position then holds until another draw changes it.
        left = std::uniform_real_distribution<float>(-5760 * 15, 5760 * 15)(random);
        top = std::uniform_real_distribution<float>(-2160 * 15, 2160 * 15)(random);
        break;
      case 1:  // dragged a little
        left += std::uniform_real_distribution<float>(-300, 300)(random);
        top += std::uniform_real_distribution<float>(-300, 300)(random);
        break;
      default:
        break;
    }
    TickAt(program, surface, left, top);
    const std::string broken = Broken(program.world(), program.drag());
    ASSERT_EQ(broken, "") << "after tick " << tick + 1;
    // Compared exactly, so even a rounding error in the anchor fails. The parentheses keep the
    // macro from splitting the braces at their commas.
    ASSERT_EQ(program.world().Masses[kChainAnchor].Position, (Vector3{300, 200, 0}))
        << "after tick " << tick + 1;
  }
}

}  // namespace
}  // namespace elastica
