// The program objects allocate nothing on the heap while they tick.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "chain/chain_program.h"
#include "view/null_surface.h"
#include "wobble/box_program.h"

namespace {

std::atomic<long> allocations{0};

constexpr int kTicks = 1000;

long AllocationsDuring(const auto& work) {
  const long before = allocations.load();
  work();
  return allocations.load() - before;
}

TEST(Allocation, NoneWhileTheProgramsTick) {
  elastica::NullSurface surface;
  elastica::BoxProgram box;
  box.Load();
  elastica::ChainProgram chain;
  chain.Load(0, 0);
  const long count = AllocationsDuring([&] {
    box.Move(300, 300);
    box.Press(300, 300);
    for (int i = 0; i < kTicks; ++i) {
      if (i == kTicks / 2) box.Release();
      box.Move(float(300 + i % 7), 300);
      box.Tick(surface);
      chain.Tick(surface, float(15 * (i % 13)), 0);
    }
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

}  // namespace

// The replacements below pair malloc with free by design; GCC cannot see
// that the replaced new is the one that allocated.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations.fetch_add(1);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
