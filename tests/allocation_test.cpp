// The program objects allocate nothing on the heap while they tick.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "chain/chain_program.h"
#include "session/session.h"
#include "tests/commands.h"
#include "view/null_surface.h"
#include "wobble/box_program.h"

#ifdef ELASTICA_WITH_QT
#include <QGuiApplication>

#include "desktop/retained_picture.h"
#include "view/frame_shapes.h"
#endif

namespace {

using elastica::testing::Give;
using elastica::testing::Tick;
using elastica::testing::TickAt;
using namespace elastica;

std::atomic<long> allocations{0};
std::atomic<long long> allocatedBytes{0};

constexpr int kTicks = 1000;

long AllocationsDuring(const auto& work) {
  const long before = allocations.load();
  work();
  return allocations.load() - before;
}

// A thousand ticks of the box, with a drag held through the first half and
// the pointer moving all along; tick(i) runs tick i.
void DragThrough(elastica::BoxProgram& box, const auto& tick) {
  Give(box, MoveCommand(300, 300));
  Give(box, PressCommand(300, 300));
  for (int i = 0; i < kTicks; ++i) {
    if (i == kTicks / 2) Give(box, ReleaseCommand());
    Give(box, MoveCommand(float(300 + i % 7), 300));
    tick(i);
  }
}

TEST(Allocation, NoneWhileTheProgramsTick) {
  elastica::NullSurface surface;
  elastica::BoxProgram box;
  elastica::ChainProgram chain;
  const long count = AllocationsDuring([&] {
    DragThrough(box, [&](int i) {
      Tick(box, surface);
      TickAt(chain, surface, float(15 * (i % 13)), 0);
    });
  });
  EXPECT_EQ(count, 0);
  EXPECT_GT(AllocationsDuring([] {
              int* p = new int(1);
              asm volatile("" : : "r"(p) : "memory");  // keeps the allocation
              delete p;
            }),
            0)
      << "the counter counts";
}

// The session's timeline grows only by what the user does, a few bytes a
// command, and by the state it keeps every kTicksPerKeyframe ticks: ticks at
// rest between two such allocate nothing, and a drag's moves allocate a
// block now and then; so too with names, trails and arrows shown.
TEST(Allocation, TheTimelineOnlyAtItsKeepsAndBlocks) {
  for (const Scene scene : {Scene::Box, Scene::Chain}) {
    for (const PictureExtras shown : {PictureExtras{}, PictureExtras{true, true, true}}) {
      SCOPED_TRACE(PictureExtrasText(shown));
      Session session(scene);
      session.Show(shown, false);
      for (std::uint64_t i = 0; i < 6 * kTicksPerKeyframe + 1; ++i) session.Tick();
      EXPECT_EQ(AllocationsDuring([&] {
                  for (std::uint64_t i = 0; i < kTicksPerKeyframe - 2; ++i) session.Tick();
                }),
                0);
      session.TakeFromUser(PressCommand(330, 380));
      session.Tick();
      session.Tick();
      const long moving = AllocationsDuring([&] {
        for (std::uint64_t i = 0; i < kTicksPerKeyframe - 2; ++i) {
          session.TakeFromUser(MoveCommand(float(330 - i % 9), 380));
          session.Tick();
        }
      });
      EXPECT_LE(moving, long(kTicksPerKeyframe / 8)) << "a block for every few dozen moves";
    }
  }
}

// A state kept shares the options' texts with the program: a megabyte
// typed in a box costs its bytes once, not once every state kept.
TEST(Allocation, AKeptStateSharesALongText) {
  Session session(Scene::Box);
  session.TakeFromUser(TypeCommand(0, std::string(std::size_t(1) << 20, '1')));
  session.TakeFromUser(SetCommand());
  constexpr std::uint64_t kKeeps = 16;
  const long long before = allocatedBytes.load();
  for (std::uint64_t i = 0; i < kKeeps * kTicksPerKeyframe; ++i) session.Tick();
  EXPECT_LT(allocatedBytes.load() - before, 1 << 20);
}

#ifdef ELASTICA_WITH_QT
// The picture's own way, as the window ticks it: the program draws the
// frame's shapes, and the retained picture paints what moved.
TEST(Allocation, NoneWhileTheBoxTicksOnThePicture) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "allocation_tests";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  elastica::BoxProgram box;
  elastica::ShapeList frame;
  elastica::RetainedPicture picture;
  const QSize size(708, 516);
  picture.Reset(size, 1.0, Qt::white, Qt::black);
  // The first frames may set up what the painter keeps for good, and in the
  // first second the walls go into the picture's backdrop, once.
  for (int i = 0; i < 100; ++i) {
    Tick(box, frame);
    picture.Show(frame.shapes());
  }
  const long count = AllocationsDuring([&] {
    DragThrough(box, [&](int) {
      picture.Reset(size, 1.0, Qt::white, Qt::black);
      Tick(box, frame);
      picture.Show(frame.shapes());
    });
  });
  EXPECT_EQ(count, 0);

  // Names, trails and arrows shown as a session draws them: a frame that
  // grows by a trail's segment a tick, as a drag carries a mass about.
  Session session(Scene::Box);
  session.Show({.names = true, .trails = true, .arrows = true}, false);
  for (int i = 0; i < 1000; ++i) {
    session.Tick();
    picture.Show(session.shapes());
  }
  session.TakeFromUser(PressCommand(330, 380));
  const long shown = AllocationsDuring([&] {
    for (int i = 0; i < kTicks / 4; ++i) {
      session.TakeFromUser(MoveCommand(float(330 - i % 97), float(380 - i % 53)));
      session.Tick();
      picture.Show(session.shapes());
    }
  });
  // The timeline's block now and then for the moves, as the session's own.
  EXPECT_LE(shown, long(kTicks / 32));
}
#endif

}  // namespace

// The replacements below pair malloc with free by design; GCC cannot see
// that the replaced new is the one that allocated.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations.fetch_add(1);
  allocatedBytes.fetch_add(static_cast<long long>(size));
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

// Every other form goes through the one above, so that whatever a library
// allocates with one form and frees with another pairs with it (GoogleTest
// sorts its tests in a buffer from the nothrow form).
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return ::operator new(size, tag);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
