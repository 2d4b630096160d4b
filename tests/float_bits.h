// Helpers for pinning floats by their bit patterns.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace elastica::testing {

inline std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

inline float FromBits(std::uint32_t b) { return std::bit_cast<float>(b); }

// 2 to the power e, exactly, for small and subnormal values.
inline float Pow2(int e) {
  float f = 1.0f;
  for (; e < 0; ++e) f *= 0.5f;
  for (; e > 0; --e) f *= 2.0f;
  return f;
}

}  // namespace elastica::testing
