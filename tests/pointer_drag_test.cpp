#include "view/pointer_drag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace elastica {
namespace {

// Masses 0 to 3 on a row 8 pixels apart, and a mass in slot 4.
MassTable Row() {
  MassTable masses;
  for (SlotIndex i = 0; i < 5; ++i) {
    masses[i].Position = {100.0f + 8.0f * i, 50, 0};
  }
  return masses;
}

TEST(PressPointer, PicksTheLowestSlotStrictlyWithinTheRadius) {
  struct Case {
    std::string name;
    float x, y;
    SlotIndex before, after;
  };
  const std::vector<Case> cases = {
      {"exactly 10 away does not grab", 90, 50, 3, 3},
      {"just under 10 away grabs", 90.000008f, 50, 3, 0},
      {"lowest slot wins over the nearest", 114, 50, 0, 1},  // 6 from mass 1, 2 from mass 2
      {"a miss keeps the current index", 500, 500, 2, 2},
      {"slot 4 cannot be grabbed", 138, 50, 1, 1},  // 6 from mass 4, 14 from mass 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MassTable masses = Row();
    DragState drag{};
    drag.DragIndex = c.before;
    PressPointer(drag, masses, c.x, c.y);
    EXPECT_TRUE(drag.Dragging) << "every press starts a drag";
    EXPECT_EQ(drag.DragIndex, c.after);
    EXPECT_EQ(drag.PointerPos, (Vector3{c.x, c.y, 0}));
    EXPECT_EQ(drag.PointerX, 0) << "a press leaves the pointer fields alone";
  }
}

TEST(MovePointer, StoresPreviousMinusCurrentRoundedHalfToEven) {
  struct Case {
    std::string name;
    std::int16_t fromX, fromY;
    float x, y;
    std::int16_t x16, y16, dx, dy;
  };
  const std::vector<Case> cases = {
      {"whole pixels", 100, 50, 104, 47, 104, 47, -4, 3},
      {"2.5 rounds to 2, 3.5 to 4", 0, 0, 2.5f, 3.5f, 2, 4, -2, -4},
      {"the difference rounds on its own", 10, 10, 7.5f, 12.5f, 8, 12, 2, -2},
      {"saturates at the ends of 16 bits", -30000, 30000, 1e9f, -1e9f, 32767, -32768, -32768,
       32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DragState drag{};
    drag.PointerX = c.fromX;
    drag.PointerY = c.fromY;
    MovePointer(drag, c.x, c.y);
    EXPECT_EQ(drag.PointerX, c.x16);
    EXPECT_EQ(drag.PointerY, c.y16);
    EXPECT_EQ(drag.PointerDX, c.dx);
    EXPECT_EQ(drag.PointerDY, c.dy);
    EXPECT_FALSE(drag.Dragging) << "moves alone start nothing";
  }
}

TEST(ApplyDrag, PutsTheDraggedMassAtThePointerWithTheReversedMovement) {
  MassTable masses = Row();
  masses[2].Force = {1, 2, 0};
  DragState drag{};
  drag.PointerX = 100;
  drag.PointerY = 50;
  PressPointer(drag, masses, 120, 50);  // mass 2 (mass 3 is as near)
  MovePointer(drag, 104, 47);
  ApplyDrag(drag, masses);
  EXPECT_EQ(masses[2].Position, (Vector3{104, 47, 0}));
  EXPECT_EQ(masses[2].Velocity, (Vector3{-4, 3, 0}));
  EXPECT_EQ(masses[2].Force, (Vector3{1, 2, 0})) << "the force is left alone";

  // Holding still repeats the last movement; the release keeps the velocity.
  ApplyDrag(drag, masses);
  EXPECT_EQ(masses[2].Velocity, (Vector3{-4, 3, 0}));
  ReleasePointer(drag);
  masses[2].Position = {0, 0, 0};
  ApplyDrag(drag, masses);
  EXPECT_EQ(masses[2].Position, (Vector3{0, 0, 0})) << "no drag after the release";
  EXPECT_EQ(drag.DragIndex, 2) << "the index carries over";
}

TEST(ApplyDrag, BeforeAnyMoveAMissDragsMassZeroToTheOrigin) {
  MassTable masses = Row();
  DragState drag{};
  PressPointer(drag, masses, 600, 400);
  ApplyDrag(drag, masses);
  EXPECT_EQ(masses[0].Position, (Vector3{0, 0, 0}));
  EXPECT_EQ(masses[0].Velocity, (Vector3{0, 0, 0}));
}

// The natural rules: only a hit holds, the press is where the pointer is,
// and a held mass moves with the pointer, forwards.
TEST(NaturalDrag, APressHoldsOnlyTheMassUnderItWhereThePointerIs) {
  struct Case {
    std::string name;
    float x, y;
    bool holds;
    SlotIndex after;
    std::int16_t px, py;  // the pointer, rounded as a move rounds it
  };
  const std::vector<Case> cases = {
      {"a hit holds the lowest slot", 114.5f, 50.5f, true, 1, 114, 50},
      {"exactly 10 away is a miss", 90, 50, false, 3, 90, 50},
      {"a miss lets go and keeps the index", 500, 500, false, 3, 500, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MassTable masses = Row();
    DragState drag{};
    SwitchDragRules(drag, DragRules::Natural);
    drag.DragIndex = 3;
    drag.Dragging = true;  // a drag in progress: a miss ends it
    drag.PointerDX = 7;
    PressPointer(drag, masses, c.x, c.y);
    EXPECT_EQ(drag.Dragging, c.holds);
    EXPECT_EQ(drag.DragIndex, c.after);
    EXPECT_EQ(drag.PointerX, c.px);
    EXPECT_EQ(drag.PointerY, c.py);
    EXPECT_EQ(drag.PointerDX, 7) << "a press is no movement";
    if (c.holds) {
      EXPECT_EQ(drag.HeldX, c.px);
      EXPECT_EQ(drag.HeldY, c.py);
    }
  }
}

TEST(NaturalDrag, AHeldMassMovesWithThePointerAndRestsWithIt) {
  MassTable masses = Row();
  DragState drag{};
  SwitchDragRules(drag, DragRules::Natural);
  PressPointer(drag, masses, 100, 50);  // mass 0
  ApplyDrag(drag, masses);
  EXPECT_EQ(masses[0].Position, (Vector3{100, 50, 0}));
  EXPECT_EQ(masses[0].Velocity, (Vector3{0, 0, 0})) << "held still, it has no velocity";
  MovePointer(drag, 105.5f, 47);  // 106, 47: halves to even
  MovePointer(drag, 109, 44);
  ApplyDrag(drag, masses);
  EXPECT_EQ(masses[0].Position, (Vector3{109, 44, 0}));
  EXPECT_EQ(masses[0].Velocity, (Vector3{9, -6, 0})) << "the movement over the tick, forwards";
  ApplyDrag(drag, masses);
  EXPECT_EQ(masses[0].Velocity, (Vector3{0, 0, 0})) << "the pointer at rest, the mass too";

  // A switch of rules lets go, and changes nothing else.
  DragState before = drag;
  SwitchDragRules(drag, DragRules::Classic);
  before.Dragging = false;
  before.Rules = DragRules::Classic;
  EXPECT_EQ(drag, before);
}

}  // namespace
}  // namespace elastica
