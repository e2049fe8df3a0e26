#pragma once
// The plain forms of the fast wide-math routines: Newton's root with 64- and 128-bit divisions, and
// every division a 128-bit one. Tests hold the fast routines to these bit for bit, and
// benchmarks run them as the baseline.

#include <array>
#include <bit>
#include <cstdint>

#include "platform/fixed/WideMath.h"

namespace simfw::reference {

using detail::Int128;
using detail::Uint128;

// One Newton step for the root of n, (x + n / x) / 2 rounded down, without overflow.
[[nodiscard]] constexpr std::uint64_t RootStep(std::uint64_t n, std::uint64_t x) noexcept {
  const std::uint64_t q = n / x;
  return x / 2 + q / 2 + (x % 2 + q % 2) / 2;
}

// Newton's steps from a positive start until a step no longer goes down.
[[nodiscard]] constexpr std::uint64_t IsqrtFrom(std::uint64_t n, std::uint64_t x) noexcept {
  x = RootStep(n, x);
  for (;;) {
    const std::uint64_t next = RootStep(n, x);
    if (next >= x) {
      return x;
    }
    x = next;
  }
}

// 16 x the root of t, for t in [0, 256), rounded up.
[[nodiscard]] constexpr std::array<std::uint16_t, 256> MakeRootStartTable() noexcept {
  std::array<std::uint16_t, 256> table{};
  for (std::uint64_t t = 0; t < 256; ++t) {
    const std::uint64_t n = t << 8;
    const std::uint64_t root = n < 2 ? n : IsqrtFrom(n, n);
    table[t] = static_cast<std::uint16_t>(root * root == n ? root : root + 1);
  }
  return table;
}
inline constexpr std::array<std::uint16_t, 256> kRootStart = MakeRootStartTable();

// From the tabled root of the top eight bits, three steps, then one product settles floor or one above.
[[nodiscard]] constexpr std::uint64_t Isqrt(std::uint64_t n) noexcept {
  if (n < 2) {
    return n;
  }
  const int width = std::bit_width(n);
  if (width <= 16) {
    return IsqrtFrom(n, std::uint64_t{1} << ((width + 1) / 2));
  }
  const int shift = (width - 7) & ~1;
  std::uint64_t x = (std::uint64_t{kRootStart[n >> shift]} << (shift / 2)) >> 4;
  x = RootStep(n, RootStep(n, RootStep(n, x)));
  return static_cast<Uint128>(x) * x > n ? x - 1 : x;
}

// From just above the root of the top 62 bits, Newton's steps in 128 bits.
[[nodiscard]] constexpr std::uint64_t Isqrt(Uint128 n) noexcept {
  if ((n >> 64) == 0) {
    return Isqrt(static_cast<std::uint64_t>(n));
  }
  const int shift = (detail::BitWidth(n) - 61) & ~1;
  Uint128 x = static_cast<Uint128>(Isqrt(static_cast<std::uint64_t>(n >> shift)) + 1) << (shift / 2);
  for (;;) {
    const Uint128 next = (x + n / x) / 2;
    if (next >= x) {
      return static_cast<std::uint64_t>(x);
    }
    x = next;
  }
}

[[nodiscard]] constexpr Int128 RoundDiv(Int128 num, Int128 den) noexcept {
  return num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
}

[[nodiscard]] constexpr std::int64_t DivideWrapped(Int128 num, std::int64_t den) noexcept { return detail::Wrap64(num / den); }

}  // namespace simfw::reference
