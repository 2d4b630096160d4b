// A fixed-capacity table addressed by a 16-bit slot index.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>

#include "core/kinex_objects.h"

namespace elastica {

template <typename T, std::size_t Capacity>
class Table {
 public:
  static constexpr SlotIndex kCapacity = SlotIndex(Capacity);

  // Every index the programs produce is valid; a bad one is a programming
  // fault, so it is refused loudly instead of touching memory.
  T& operator[](SlotIndex i) { return slots_[Checked(i)]; }
  const T& operator[](SlotIndex i) const { return slots_[Checked(i)]; }

  friend bool operator==(const Table&, const Table&) = default;

 private:
  static std::size_t Checked(SlotIndex i) {
    if (i < 0 || i >= kCapacity) {
      throw std::out_of_range("Subscript out of range");
    }
    return std::size_t(i);
  }

  std::array<T, Capacity> slots_{};
};

}  // namespace elastica
