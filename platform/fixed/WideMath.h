#pragma once
// 128-bit helpers behind the fixed-point types: wrap-around, rounding shifts and divisions, exact
// integer square roots and the CORDIC / series kernels of the trigonometry. Integer only; every
// function is constexpr and gives the same bits on every compiler and optimisation level.

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>

namespace simfw::detail {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 Uint128;

// Two's-complement truncation to 64 bits (the defined wrap-around of all fixed-point arithmetic).
[[nodiscard]] constexpr std::int64_t Wrap64(Int128 v) noexcept {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(v));
}
[[nodiscard]] constexpr std::int64_t WrapAdd(std::int64_t a, std::int64_t b) noexcept {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
[[nodiscard]] constexpr std::int64_t WrapSub(std::int64_t a, std::int64_t b) noexcept {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
[[nodiscard]] constexpr std::uint64_t UnsignedAbs(std::int64_t v) noexcept {
  return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}
[[nodiscard]] constexpr Uint128 UnsignedAbs(Int128 v) noexcept {
  return v < 0 ? Uint128{0} - static_cast<Uint128>(v) : static_cast<Uint128>(v);
}

[[nodiscard]] constexpr int BitWidth(Uint128 v) noexcept {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(v));
}

[[nodiscard]] constexpr Int128 Pow2(int bits) noexcept { return Int128{1} << bits; }

// v / 2^bits rounded to nearest, halves away from zero (bits >= 1).
[[nodiscard]] constexpr Int128 RoundShift(Int128 v, int bits) noexcept {
  const Int128 half = Pow2(bits - 1);
  return v >= 0 ? (v + half) >> bits : -((-v + half) >> bits);
}

// num / den rounded to nearest, halves away from zero (den > 0).
[[nodiscard]] constexpr Int128 RoundDiv(Int128 num, Int128 den) noexcept {
  return num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
}

// One Newton step for the root of n, (x + n / x) / 2 rounded down, without overflow. From any
// positive x it lands at or above floor(sqrt(n)); from above it never goes below it.
[[nodiscard]] constexpr std::uint64_t RootStep(std::uint64_t n, std::uint64_t x) noexcept {
  const std::uint64_t q = n / x;
  return x / 2 + q / 2 + (x % 2 + q % 2) / 2;
}

// floor(sqrt(n)) by Newton's steps from a positive start, until a step no longer goes down.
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

// floor(sqrt(n)), exact. Past 16 bits the start is the tabled root of the top eight bits, within
// 2^-7 of the root; each step squares the error (2^-15, 2^-31, 2^-63), so after three the estimate
// is the floor or one above it, which one product settles.
[[nodiscard]] constexpr std::uint64_t Isqrt(std::uint64_t n) noexcept {
  if (n < 2) {
    return n;
  }
  const int width = std::bit_width(n);
  if (width <= 16) {
    return IsqrtFrom(n, std::uint64_t{1} << ((width + 1) / 2));
  }
  const int shift = (width - 7) & ~1;  // even, so the root shifts by half of it; the top is below 256
  std::uint64_t x = (std::uint64_t{kRootStart[n >> shift]} << (shift / 2)) >> 4;
  x = RootStep(n, RootStep(n, RootStep(n, x)));
  return static_cast<Uint128>(x) * x > n ? x - 1 : x;
}

[[nodiscard]] constexpr std::uint64_t Isqrt(Uint128 n) noexcept {
  if ((n >> 64) == 0) {
    return Isqrt(static_cast<std::uint64_t>(n));  // hardware division is far cheaper
  }
  // Start just above the root from the root of the top 62 bits; two or three wide steps remain.
  const int shift = (BitWidth(n) - 61) & ~1;
  Uint128 x = static_cast<Uint128>(Isqrt(static_cast<std::uint64_t>(n >> shift)) + 1) << (shift / 2);
  for (;;) {
    const Uint128 next = (x + n / x) / 2;
    if (next >= x) {
      return static_cast<std::uint64_t>(x);
    }
    x = next;
  }
}

// Unit vector of raw components (16 fraction bits) with outBits fraction bits (at most 30), each
// rounded to nearest. The length is taken with up to 32 extra fraction bits so tiny vectors still
// get a full-precision direction. A zero vector stays zero.
template <std::size_t N>
[[nodiscard]] constexpr std::array<std::int64_t, N> NormalizeRaw(std::array<std::int64_t, N> v, int outBits = 16) noexcept {
  static_assert(N >= 2 && N <= 4);
  std::uint64_t largest = 0;
  for (const std::int64_t c : v) {
    largest = UnsignedAbs(c) > largest ? UnsignedAbs(c) : largest;
  }
  if (largest == 0) {
    return v;
  }
  // Keep every square below 2^124 so the sum of four cannot overflow.
  const int drop = std::bit_width(largest) > 62 ? std::bit_width(largest) - 62 : 0;
  Uint128 sum = 0;
  for (std::int64_t& c : v) {
    c >>= drop;
    sum += static_cast<Uint128>(UnsignedAbs(c)) * UnsignedAbs(c);
  }
  const int headroom = (128 - BitWidth(sum)) / 2;
  const int extra = headroom < 32 ? headroom : 32;
  const auto length = static_cast<Int128>(Isqrt(sum << (2 * extra)));
  std::array<std::int64_t, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    out[i] = static_cast<std::int64_t>(RoundDiv(static_cast<Int128>(v[i]) * Pow2(outBits + extra), length));
  }
  return out;
}

// Sum of the squared raw components, exact (32 fraction bits); three squares of at most 2^126 fit.
template <std::size_t N>
[[nodiscard]] constexpr Uint128 UnsignedSumOfSquares(const std::array<std::int64_t, N>& v) noexcept {
  static_assert(N >= 2 && N <= 3);
  Uint128 sum = 0;
  for (const std::int64_t c : v) {
    sum += static_cast<Uint128>(UnsignedAbs(c)) * UnsignedAbs(c);
  }
  return sum;
}

using Wide3 = std::array<Int128, 3>;

[[nodiscard]] constexpr Wide3 Widen(const std::array<std::int64_t, 3>& v) noexcept { return {v[0], v[1], v[2]}; }
[[nodiscard]] constexpr Int128 Dot3(const Wide3& a, const Wide3& b) noexcept { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
[[nodiscard]] constexpr Wide3 Cross3(const Wide3& a, const Wide3& b) noexcept {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Length of raw components (16 fraction bits), floor of the exact root, saturated at the largest raw.
template <std::size_t N>
[[nodiscard]] constexpr std::int64_t MagnitudeRaw(const std::array<std::int64_t, N>& v) noexcept {
  const std::uint64_t root = Isqrt(UnsignedSumOfSquares(v));
  return root > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(root);
}

// MagnitudeRaw(v) > limit, without the root: the length is the floor of the exact root, so it
// exceeds limit exactly when the sum of squares reaches (limit + 1)^2.
template <std::size_t N>
[[nodiscard]] constexpr bool MagnitudeExceeds(const std::array<std::int64_t, N>& v, std::int64_t limit) noexcept {
  if (limit < 0) {
    return true;
  }
  if (limit == INT64_MAX) {
    return false;  // the length saturates there
  }
  const auto above = static_cast<Uint128>(limit) + 1;
  return UnsignedSumOfSquares(v) >= above * above;
}

// ---- Trigonometry kernels -------------------------------------------------------------------
// Angles inside the kernels: a phase is a uint32 fraction of a full turn (wraps naturally); an
// angle in radians has 40 fraction bits; sine / cosine values have 32 fraction bits.

inline constexpr std::int64_t kPiQ60 = 3622009729038561421;  // round(pi * 2^60)
inline constexpr int kAngleBits = 40;
inline constexpr int kCordicSteps = 41;

[[nodiscard]] constexpr std::int64_t PiQ(int bits) noexcept {
  return static_cast<std::int64_t>(RoundShift(kPiQ60, 60 - bits));
}

// atan(2^-i) with 40 fraction bits, from the alternating power series in 62-bit integers.
[[nodiscard]] constexpr std::array<std::int64_t, kCordicSteps> MakeAtanTable() noexcept {
  std::array<std::int64_t, kCordicSteps> table{};
  table[0] = static_cast<std::int64_t>(RoundShift(kPiQ60, 60 - kAngleBits + 2));  // atan(1) = pi / 4
  for (int i = 1; i < kCordicSteps; ++i) {
    Int128 sum = 0;
    for (int k = 0; 62 - i * (2 * k + 1) >= 0; ++k) {
      const Int128 term = Pow2(62 - i * (2 * k + 1)) / (2 * k + 1);
      sum += (k % 2 == 0) ? term : -term;
    }
    table[static_cast<std::size_t>(i)] = static_cast<std::int64_t>(RoundShift(sum, 62 - kAngleBits));
  }
  return table;
}
inline constexpr std::array<std::int64_t, kCordicSteps> kAtanTable = MakeAtanTable();

// atan2(y, x) in (-pi, pi], 40 fraction bits; atan2(0, 0) = 0. y and x share any common scale.
[[nodiscard]] constexpr std::int64_t Atan2Q40(Int128 y, Int128 x) noexcept {
  const std::int64_t pi = PiQ(kAngleBits);
  if (y == 0) {
    return x < 0 ? pi : 0;
  }
  if (x == 0) {
    return y > 0 ? pi / 2 : -(pi / 2);
  }
  // Scale both to 59 bits: room for the CORDIC gain (< 1.65) and the pre-rotation in int64.
  const Uint128 largest = UnsignedAbs(y) > UnsignedAbs(x) ? UnsignedAbs(y) : UnsignedAbs(x);
  const int width = BitWidth(largest);
  if (width > 59) {
    y >>= width - 59;
    x >>= width - 59;
  } else {
    y *= Pow2(59 - width);
    x *= Pow2(59 - width);
  }
  auto vx = static_cast<std::int64_t>(x);
  auto vy = static_cast<std::int64_t>(y);
  std::int64_t angle = 0;
  if (vx < 0) {  // turn into the right half-plane by a quarter turn
    const std::int64_t oldX = vx;
    if (vy >= 0) {
      vx = vy;
      vy = -oldX;
      angle = pi / 2;
    } else {
      vx = -vy;
      vy = oldX;
      angle = -(pi / 2);
    }
  }
  for (int i = 0; i < kCordicSteps; ++i) {
    const std::int64_t dx = vy >> i;
    const std::int64_t dy = vx >> i;
    if (vy > 0) {
      vx += dx;
      vy -= dy;
      angle += kAtanTable[static_cast<std::size_t>(i)];
    } else {
      vx -= dx;
      vy += dy;
      angle -= kAtanTable[static_cast<std::size_t>(i)];
    }
  }
  return angle;
}

// 1 - x2/d0 (1 - x2/d1 (1 - ...)) with 32 fraction bits: the Taylor series of sine and cosine.
[[nodiscard]] constexpr std::int64_t SeriesQ32(std::int64_t theta, std::initializer_list<std::int64_t> innermostFirst) noexcept {
  constexpr std::int64_t kOne = std::int64_t{1} << 32;
  const auto x2 = static_cast<std::int64_t>((static_cast<Int128>(theta) * theta) >> 32);
  std::int64_t term = kOne;
  for (const std::int64_t den : innermostFirst) {
    term = kOne - static_cast<std::int64_t>((static_cast<Int128>(x2) * term) >> 32) / den;  // 64-bit divide
  }
  return term;
}

// Sine and cosine of theta in [0, pi/4] (32 fraction bits in and out), through x^13 and x^12.
[[nodiscard]] constexpr std::int64_t SinSeries(std::int64_t theta) noexcept {
  return static_cast<std::int64_t>((static_cast<Int128>(theta) * SeriesQ32(theta, {156, 110, 72, 42, 20, 6})) >> 32);
}
[[nodiscard]] constexpr std::int64_t CosSeries(std::int64_t theta) noexcept {
  return SeriesQ32(theta, {132, 90, 56, 30, 12, 2});
}

// sin(2 pi phase / 2^32) with 32 fraction bits: quadrant and octant symmetry, then a series.
[[nodiscard]] constexpr std::int64_t SinPhase(std::uint32_t phase) noexcept {
  constexpr std::uint32_t kQuarter = std::uint32_t{1} << 30;
  constexpr std::int64_t kHalfPiQ32 = 6746518852;  // round(pi / 2 * 2^32)
  const std::uint32_t quadrant = phase >> 30;
  std::uint32_t offset = phase & (kQuarter - 1);
  bool cosine = (quadrant & 1) != 0;  // odd quadrants follow the cosine of the offset
  if (offset > kQuarter / 2) {
    offset = kQuarter - offset;
    cosine = !cosine;
  }
  const auto theta = static_cast<std::int64_t>(RoundShift(static_cast<Int128>(offset) * kHalfPiQ32, 30));
  const std::int64_t value = cosine ? CosSeries(theta) : SinSeries(theta);
  return quadrant >= 2 ? -value : value;
}

[[nodiscard]] constexpr std::uint32_t CosPhase(std::uint32_t phase) noexcept {
  return phase + (std::uint32_t{1} << 30);
}

// Phase of |radians| (16 fraction bits): multiply by 2^64 / (2 pi), keep the fraction of a turn.
[[nodiscard]] constexpr std::uint32_t PhaseOfRadians(std::uint64_t magnitude) noexcept {
  constexpr std::uint64_t kTurnsPerRadianQ64 = 2935890503282001226;  // round(2^64 / (2 pi))
  return static_cast<std::uint32_t>((static_cast<Uint128>(magnitude) * kTurnsPerRadianQ64) >> 48);
}

// Phase of |degrees| (16 fraction bits) in a turn of turnDegrees (360, or 720 for half angles);
// exact for every multiple of turnDegrees / 2^32.
[[nodiscard]] constexpr std::uint32_t PhaseOfDegrees(std::uint64_t magnitude, std::uint64_t turnDegrees) noexcept {
  return static_cast<std::uint32_t>(((magnitude % (turnDegrees << 16)) << 16) / turnDegrees);
}

}  // namespace simfw::detail
