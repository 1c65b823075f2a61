#pragma once

#include <cstdint>

namespace kiremo::generator {

// The arithmetic of the counting walks. Forced inline: a helper left out of
// line would be built without the population count instruction the kernel
// that calls it may use.
template <bool kPopcnt>
[[gnu::always_inline]] inline std::uint64_t Ones(std::uint64_t x) {
  if constexpr (kPopcnt) {
    return static_cast<std::uint64_t>(__builtin_popcountll(x));
  } else {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return (x * 0x0101010101010101ull) >> 56;
  }
}

// Sums and products held at 2^64 - 1, saying so.
inline std::uint64_t AddHeld(std::uint64_t a, std::uint64_t b, bool& saturated) {
  std::uint64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    saturated = true;
    return ~std::uint64_t{0};
  }
  return sum;
}

inline std::uint64_t MulHeld(std::uint64_t a, std::uint64_t b, bool& saturated) {
  std::uint64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) {
    saturated = true;
    return ~std::uint64_t{0};
  }
  return product;
}

}  // namespace kiremo::generator
