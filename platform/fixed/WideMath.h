#pragma once
// 128-bit helpers behind the fixed-point types: wrap-around, rounding shifts and divisions, exact
// integer square roots and the CORDIC / series kernels of the trigonometry. Integer only; every
// function is constexpr and gives the same bits on every compiler and optimisation level.

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <utility>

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
// The same in 64-bit words, for |v| below 2^62.
[[nodiscard]] constexpr std::int64_t RoundShiftNarrow(std::int64_t v, int bits) noexcept {
  const std::int64_t half = std::int64_t{1} << (bits - 1);
  return v >= 0 ? (v + half) >> bits : -((-v + half) >> bits);
}

// n / d truncated, for a quotient that fits in 64 bits (n >> 64 < d): a 64-bit division when the
// high word is zero, else the one 128-by-64 hardware division the generic 128-bit routine ends in.
[[nodiscard]] constexpr std::uint64_t DivideNarrow(Uint128 n, std::uint64_t d) noexcept {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  const auto low = static_cast<std::uint64_t>(n);
  if (high == 0) {
    return low / d;
  }
#if defined(__x86_64__)
  if (!std::is_constant_evaluated()) {
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
    __asm__("divq %[d]" : "=a"(quotient), "=d"(remainder) : [d] "rm"(d), "a"(low), "d"(high) : "cc");
    return quotient;
  }
#endif
  return static_cast<std::uint64_t>(n / d);
}

// Wrap64(num / den), truncated toward zero (den != 0).
[[nodiscard]] constexpr std::int64_t DivideWrapped(Int128 num, std::int64_t den) noexcept {
  const Uint128 magnitude = UnsignedAbs(num);
  const std::uint64_t divisor = UnsignedAbs(den);
  if ((magnitude >> 64) >= divisor) {
    return Wrap64(num / den);  // the quotient needs more than 64 bits
  }
  const std::uint64_t quotient = DivideNarrow(magnitude, divisor);
  return static_cast<std::int64_t>((num < 0) != (den < 0) ? 0 - quotient : quotient);
}

// num / den rounded to nearest, halves away from zero (den > 0).
[[nodiscard]] constexpr Int128 RoundDiv(Int128 num, Int128 den) noexcept {
  const Uint128 magnitude = UnsignedAbs(num) + static_cast<Uint128>(den / 2);
  const auto divisor = static_cast<Uint128>(den);
  const Uint128 quotient = (divisor >> 64) == 0 && (magnitude >> 64) < divisor
                               ? DivideNarrow(magnitude, static_cast<std::uint64_t>(divisor))
                               : magnitude / divisor;
  return num >= 0 ? static_cast<Int128>(quotient) : -static_cast<Int128>(quotient);
}

// ---- Integer square roots --------------------------------------------------------------------
// The root of a 64-bit number comes from its reciprocal root by multiplications only: a tabled first
// estimate and two Newton steps, y (3 - x y^2) / 2, each doubling its correct bits (10, 19, 37). No
// exact step can rise above the true reciprocal root and the truncations lift the last one by less
// than 2^-58 of it, so the root they give is the floor, a step or two below it, or one above it just
// below a perfect square; the remainder settles which.

struct RootRem {
  std::uint64_t root;
  std::uint64_t rem;  // n - root^2, at most 2 root
};

// floor(sqrt(n)) bit by bit, for building the table.
[[nodiscard]] constexpr std::uint64_t BitwiseIsqrt(std::uint64_t n) noexcept {
  std::uint64_t root = 0;
  for (std::uint64_t bit = std::uint64_t{1} << 62; bit != 0; bit >>= 2) {
    if (n >= root + bit) {
      n -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
  }
  return root;
}

// 2^15 / sqrt((t + 1/2) / 1024) rounded, for the top ten bits t in [256, 1024) of a normalised n.
[[nodiscard]] constexpr std::array<std::uint16_t, 768> MakeReciprocalRootTable() noexcept {
  std::array<std::uint16_t, 768> table{};
  for (std::uint64_t t = 256; t < 1024; ++t) {
    const std::uint64_t twice = BitwiseIsqrt((std::uint64_t{1} << 43) / (2 * t + 1));
    table[t - 256] = static_cast<std::uint16_t>((twice + 1) / 2);
  }
  return table;
}
inline constexpr std::array<std::uint16_t, 768> kReciprocalRoot = MakeReciprocalRootTable();

// 1 / sqrt(x) with 62 fraction bits (2^94 / sqrt(n)), for n in [2^62, 2^64) read as x = n / 2^64 in
// [1/4, 1): the tabled estimate and the two Newton steps, good to about 37 bits.
[[nodiscard, gnu::always_inline]] constexpr std::uint64_t ReciprocalRoot64(std::uint64_t n) noexcept {
  const std::uint64_t y0 = kReciprocalRoot[(n >> 54) - 256];                 // 1 / sqrt(x), 15 fraction bits
  const std::uint64_t h1 = ((std::uint64_t{3} << 62) - (n >> 32) * (y0 * y0)) >> 32;  // 3 - x y0^2, 30 bits
  const std::uint64_t y1 = (y0 * h1) >> 16;                                  // 30 fraction bits
  const auto xy1 = static_cast<std::uint64_t>((static_cast<Uint128>(n) * (y1 * y1)) >> 64);
  return static_cast<std::uint64_t>((static_cast<Uint128>(y1) * ((std::uint64_t{3} << 60) - xy1)) >> 29);  // 62 bits
}

// The root and remainder of a number from an estimate at most one above its root and a few below:
// only the number's low 64 bits (low) are needed while the remainder stays well within 2^63 of zero,
// where wrapping arithmetic gives it exactly.
[[nodiscard, gnu::always_inline]] constexpr RootRem SettleRoot(std::uint64_t low, std::uint64_t root) noexcept {
  auto rem = static_cast<std::int64_t>(low - root * root);
  if (rem < 0) {
    --root;
    rem += static_cast<std::int64_t>(2 * root + 1);
  }
  while (rem > static_cast<std::int64_t>(2 * root)) {
    ++root;
    rem -= static_cast<std::int64_t>(2 * root - 1);
  }
  return {root, static_cast<std::uint64_t>(rem)};
}

// n in [2^62, 2^64), from its ReciprocalRoot64: x y 2^32 = sqrt(n), its remainder within 2^35 of zero.
[[nodiscard, gnu::always_inline]] constexpr RootRem SqrtRem64(std::uint64_t n, std::uint64_t reciprocal) noexcept {
  return SettleRoot(n, static_cast<std::uint64_t>((static_cast<Uint128>(n) * reciprocal) >> 94));
}
[[nodiscard]] constexpr RootRem SqrtRem64(std::uint64_t n) noexcept { return SqrtRem64(n, ReciprocalRoot64(n)); }

// floor(sqrt(n)), exact: the operand shifted left by an even count into [2^62, 2^64), the root back.
[[nodiscard]] constexpr std::uint64_t Isqrt(std::uint64_t n) noexcept {
  if (n == 0) {
    return 0;
  }
  const int shift = (64 - std::bit_width(n)) & ~1;
  return SqrtRem64(n << shift).root >> (shift / 2);
}

// floor(sqrt(m)) for m = t 2^64 + d 2^32 + e, t in [2^62, 2^64) and d, e 32-bit digits: the root of t
// and one division give the rest (the recursive root with remainder of Zimmermann, one correction
// at most). That division's numerator has 65 bits: it is halved, and so is its divisor, which
// leaves the quotient as it is. The root is below 2^64.
[[nodiscard, gnu::always_inline]] constexpr std::uint64_t IsqrtOfNormalised(std::uint64_t t, std::uint64_t d, std::uint64_t e) noexcept {
  const RootRem top = SqrtRem64(t);
  const std::uint64_t half = (top.rem << 31) | (d >> 1);
  const std::uint64_t q = half / top.root;
  const std::uint64_t u = 2 * (half % top.root) + (d & 1);
  const Uint128 root = (static_cast<Uint128>(top.root) << 32) + q;
  const bool over = ((static_cast<Uint128>(u) << 32) | e) < static_cast<Uint128>(q) * q;
  return static_cast<std::uint64_t>(root - (over ? 1 : 0));
}

// floor(sqrt(n)), exact. Up to 66 bits the root r of n / 4 and its remainder give the last bit:
// with n = 4 (r^2 + rem) + b, the root is 2 r + 1 exactly when (2 r + 1)^2 <= n, 4 r + 1 <= 4 rem + b.
// Past that n shifted left by an even count into [2^126, 2^128) takes IsqrtOfNormalised; a number
// whose low word is zero (a squared length with 32 extra fraction bits) shifts its high word alone.
[[nodiscard]] constexpr std::uint64_t Isqrt(Uint128 n) noexcept {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  const auto low = static_cast<std::uint64_t>(n);
  if (high == 0) {
    return Isqrt(low);
  }
  if (high < 4) {
    const RootRem quarter = SqrtRem64(static_cast<std::uint64_t>(n >> 2));
    const std::uint64_t last = 4 * quarter.rem + (low & 3) >= 4 * quarter.root + 1 ? 1 : 0;
    return 2 * quarter.root + last;
  }
  const int shift = std::countl_zero(high) & ~1;
  if (low == 0) {
    return IsqrtOfNormalised(high << shift, 0, 0) >> (shift / 2);
  }
  const Uint128 m = n << shift;
  constexpr std::uint64_t kDigit = 0xFFFFFFFF;
  return IsqrtOfNormalised(static_cast<std::uint64_t>(m >> 64), static_cast<std::uint64_t>(m >> 32) & kDigit,
                           static_cast<std::uint64_t>(m) & kDigit) >>
         (shift / 2);
}

// floor(sqrt(q 2^48)) for q in [2^14, 2^20), inline, without a division and in 64-bit words: the top
// 64 bits m = q 2^48 / 4^e (e from 0 to 2) in [2^62, 2^64) and their reciprocal root give the root
// 2^e sqrt(m) to a step or two, with a remainder within 2^38 of zero. The operand's low 48 bits are
// zero, so m is q shifted and the remainder needs only q 2^48's low word.
[[nodiscard, gnu::always_inline]] constexpr std::uint64_t IsqrtTimes2To48(std::uint64_t q) noexcept {
  const int e = (std::bit_width(q) - 15) / 2;
  const std::uint64_t m = q << (48 - 2 * e);
  const auto estimate = static_cast<std::uint64_t>((static_cast<Uint128>(m) * ReciprocalRoot64(m)) >> 64) >> (30 - e);
  return SettleRoot(q << 48, estimate).root;
}

// Bounds on floor(sqrt(n)) within 2^-29 of it, cheaper than the root. Near (2^32 + d) 2^64, the
// squared length of a near-unit vector, 2^48 + d 2^15 is above the root (sqrt(1 + e) <= 1 + e / 2)
// and less than d^2 / 2^17 from it (sqrt(1 + e) >= 1 + e / 2 - e^2 / 2 for |e| < 1). Elsewhere the
// root of the top 64 bits gives it within 2^j, or that root's estimate within 4 2^j, at most 2^-29 of it.
struct RootBracket {
  std::uint64_t low;
  std::uint64_t high;
};
// s within 2^18 of 2^32: the squared length of a near-unit vector with 32 fraction bits.
[[nodiscard]] constexpr bool IsNearUnit(std::uint64_t s) noexcept {
  constexpr std::int64_t kNear = std::int64_t{1} << 18;
  const auto d = static_cast<std::int64_t>(s - (std::uint64_t{1} << 32));
  return d > -kNear && d < kNear;
}
// The bracket of the root of s 2^64 for a near-unit s.
[[nodiscard, gnu::always_inline]] constexpr RootBracket NearUnitBracket(std::uint64_t s) noexcept {
  const auto d = static_cast<std::int64_t>(s - (std::uint64_t{1} << 32));
  const std::uint64_t high = (std::uint64_t{1} << 48) + static_cast<std::uint64_t>(d * (std::int64_t{1} << 15));
  return {high - ((static_cast<std::uint64_t>(d * d) + (std::uint64_t{1} << 17) - 1) >> 17), high};
}
// The length L of a vector whose squares sum to s (0 < s < 2^64), taken with 32 extra fraction bits,
// bracketed from 64-bit words: with m = s 2^(64 - 2 j) in [2^62, 2^64) and its root's estimate from the
// reciprocal root (the floor, a step or two below it, or one above it), floor(sqrt(m)) lies in
// [low, high] = [estimate - 1, estimate + 2] and L in [low 2^j, (high + 1) 2^j - 1]: the settling of
// the root is left to the few parts the bracket leaves open. The reciprocal root of m comes along.
struct NarrowBracket {
  std::uint64_t low;
  std::uint64_t high;
  std::uint64_t reciprocal;  // ReciprocalRoot64(m)
  int j;
};
[[nodiscard, gnu::always_inline]] constexpr NarrowBracket BracketNarrowLength(std::uint64_t s) noexcept {
  const int j = (std::bit_width(s) + 1) / 2;
  const std::uint64_t m = s << (64 - 2 * j);
  const std::uint64_t reciprocal = ReciprocalRoot64(m);
  const auto estimate = static_cast<std::uint64_t>((static_cast<Uint128>(m) * reciprocal) >> 94);
  return {estimate - 1, estimate + 2, reciprocal, j};
}
// The bracket of the root of s 2^64 (s > 0), all in 64-bit words: the top 64 bits are s itself.
[[nodiscard, gnu::always_inline]] constexpr RootBracket BracketShiftedRoot(std::uint64_t s) noexcept {
  if (IsNearUnit(s)) {
    return NearUnitBracket(s);
  }
  const NarrowBracket narrow = BracketNarrowLength(s);
  // The root of s 2^64 is below 2^64: the high end saturates there, which only j = 32 can pass.
  const std::uint64_t above = narrow.high + 1;
  const std::uint64_t high = above >= (std::uint64_t{1} << (64 - narrow.j)) ? ~std::uint64_t{0} : (above << narrow.j) - 1;
  return {narrow.low << narrow.j, high};
}
[[nodiscard]] constexpr RootBracket BracketRoot(Uint128 n) noexcept {
  if (static_cast<std::uint64_t>(n) == 0 && (n >> 64) != 0) {
    return BracketShiftedRoot(static_cast<std::uint64_t>(n >> 64));
  }
  if (BitWidth(n) <= 64) {
    const std::uint64_t root = Isqrt(static_cast<std::uint64_t>(n));
    return {root, root};
  }
  const int j = (BitWidth(n) - 63) / 2;
  const std::uint64_t top = Isqrt(static_cast<std::uint64_t>(n >> (2 * j)));
  return {top << j, ((top + 1) << j) - 1};
}

// Finer parts than 16 bits take the exact root at once.
[[nodiscard]] constexpr RootBracket ExactBracket(Uint128 n) noexcept {
  const std::uint64_t root = Isqrt(n);
  return {root, root};
}

// The parts of v over its length, rounded to nearest with outBits fraction bits: the length is the
// root of `scaled` (the sum of squares with 2 extra fraction bits more) and lies in `bracket`. A part
// rounded with the bracket's low end holds for every length up to its high end when
// k high <= its numerator + floor(high / 2), since k L - floor(L / 2) and (k + 1) L - floor(L / 2)
// only grow with L: with 16 bits out and a bracket of 2^-29 of the length only a part near a half
// needs the exact root. Finer parts take it at once.
template <std::size_t N>
[[nodiscard, gnu::always_inline]] constexpr std::array<std::int64_t, N> PartsOverLength(const std::array<std::int64_t, N>& v, int outBits,
                                                                                    int extra, Uint128 scaled,
                                                                                    RootBracket bracket) noexcept {
  std::uint64_t length = bracket.low == bracket.high ? bracket.low : 0;  // the exact root, taken once it is needed
  std::array<std::int64_t, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    if (v[i] == 0) {
      continue;  // a zero part stays zero
    }
    const Uint128 numerator = static_cast<Uint128>(UnsignedAbs(v[i])) << (outBits + extra);
    std::uint64_t k = DivideNarrow(numerator + bracket.low / 2, bracket.low);
    if (static_cast<Uint128>(k) * bracket.high > numerator + bracket.high / 2) {
      length = length != 0 ? length : Isqrt(scaled);
      k = DivideNarrow(numerator + length / 2, length);
    }
    out[i] = v[i] < 0 ? -static_cast<std::int64_t>(k) : static_cast<std::int64_t>(k);
  }
  return out;
}

// The parts of a near-unit vector (squares summing to s, IsNearUnit) over its length with 16
// fraction bits: the rounding of PartsOverLength, all in 64-bit words. With the length L = 2^48 + D
// (48 fraction bits, |D| <= 2^33 + 2^19) and a part a <= 65537, the rounded quotient
// floor((a 2^48 + floor(L / 2)) / L) is a + t, t = floor(R / L), R = floor(L / 2) - a D, where
// |R| < 2^50 < 8 L. Taken at the bracket's low end, t holds up to its high end when t high <= R
// there (the quotient only falls as L grows); else the exact length settles it.
template <std::size_t N>
[[nodiscard, gnu::always_inline]] constexpr std::array<std::int64_t, N> NearUnitParts(const std::array<std::int64_t, N>& v,
                                                                                  std::uint64_t s) noexcept {
  const RootBracket bracket = NearUnitBracket(s);
  const auto low = static_cast<std::int64_t>(bracket.low);
  const auto high = static_cast<std::int64_t>(bracket.high);
  const auto rest = [](std::int64_t a, std::int64_t length) { return length / 2 - a * (length - (std::int64_t{1} << 48)); };
  const auto floorOver = [](std::int64_t r, std::int64_t length) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(r + 8 * length) / static_cast<std::uint64_t>(length)) - 8;
  };
  std::array<std::int64_t, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    const auto a = static_cast<std::int64_t>(UnsignedAbs(v[i]));
    std::int64_t t = floorOver(rest(a, low), low);
    if (t * high > rest(a, high)) [[unlikely]] {
      const auto length = static_cast<std::int64_t>(Isqrt(static_cast<Uint128>(s) << 64));
      t = floorOver(rest(a, length), length);
    }
    out[i] = v[i] < 0 ? -(a + t) : a + t;
  }
  return out;
}

// Whether k = floor((a 2^(outBits + 32) + floor(L / 2)) / L), the rounded part a (a < 2^j) over the
// length, for every L in the bracket: PartsOverLength's tests at its two ends over 2^(j - 1). With
// scaled = a 2^(outBits + 33 - j) (below 2^49 for outBits <= 16), k holds at the low end when
// (2 k + 1) low > scaled, and at the high end when k = 0 or (2 k - 1) (high + 1) <= scaled (a little
// stricter than the exact test, which allows floor((k - 1) / 2^(j - 1)) more). Every product stays
// below 2^51 for k up to 2^18.
[[nodiscard, gnu::always_inline]] constexpr bool HoldsOverBracket(std::uint64_t k, std::uint64_t scaled,
                                                                  const NarrowBracket& bracket) noexcept {
  const bool atLow = (2 * k + 1) * bracket.low > scaled;
  const bool atHigh = k == 0 || (2 * k - 1) * (bracket.high + 1) <= scaled;
  return atLow && atHigh;
}

// The parts of v (below 2^31 in size, squares summing to s > 0) over its length, rounded to nearest
// with outBits <= 16 fraction bits: the rounding of PartsOverLength, all in 64-bit words. The
// reciprocal root gives each part's estimate, scaled / (2 sqrt(m)) + 1/2 (within about 2^-19 of the
// quotient); where the bracket leaves it open, the exact length settles it.
template <std::size_t N>
[[nodiscard, gnu::always_inline]] constexpr std::array<std::int64_t, N> NarrowParts(const std::array<std::int64_t, N>& v,
                                                                                std::uint64_t s, int outBits) noexcept {
  const NarrowBracket bracket = BracketNarrowLength(s);
  std::array<std::int64_t, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    const std::uint64_t a = UnsignedAbs(v[i]);
    const std::uint64_t scaled = a << (outBits + 33 - bracket.j);
    const auto estimate = static_cast<std::uint64_t>((static_cast<Uint128>(scaled) * bracket.reciprocal) >> 64);
    std::uint64_t k = (estimate + (std::uint64_t{1} << 30)) >> 31;
    if (!HoldsOverBracket(k, scaled, bracket)) [[unlikely]] {
      const std::uint64_t length = Isqrt(static_cast<Uint128>(s) << 64);
      k = DivideNarrow((static_cast<Uint128>(a) << (outBits + 32)) + length / 2, length);
    }
    out[i] = v[i] < 0 ? -static_cast<std::int64_t>(k) : static_cast<std::int64_t>(k);
  }
  return out;
}

// Sum of the squared parts, exact for parts of at most 2^31 in size when their squares sum below
// 2^64 (four below 2^31, or three up to it). Squared unsigned: the same bits as the square of the
// size, without taking it.
template <std::size_t N>
[[nodiscard, gnu::always_inline]] constexpr std::uint64_t NarrowSumOfSquares(const std::array<std::int64_t, N>& v) noexcept {
  std::uint64_t sum = 0;
  for (const std::int64_t c : v) {
    sum += static_cast<std::uint64_t>(c) * static_cast<std::uint64_t>(c);
  }
  return sum;
}

// NormalizeRaw's steps to 16 fraction bits for parts below 2^31 in size, not all zero, whose
// squares sum to s.
template <std::size_t N>
[[nodiscard, gnu::always_inline]] constexpr std::array<std::int64_t, N> NarrowUnit(const std::array<std::int64_t, N>& v,
                                                                               std::uint64_t s) noexcept {
  return IsNearUnit(s) ? NearUnitParts(v, s) : NarrowParts(v, s, 16);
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
  // Parts below 2^31: four squares sum below 2^64, the length keeps all 32 extra bits, and the
  // bracket comes from 64-bit words. The usual 16 bits out take their own copy of the steps, with
  // every shift known.
  if (largest < (std::uint64_t{1} << 31)) {
    const std::uint64_t sum = NarrowSumOfSquares(v);
    if (outBits == 16) {
      return NarrowUnit(v, sum);
    }
    if (outBits < 16) {
      return NarrowParts(v, sum, outBits);
    }
    const Uint128 scaled = static_cast<Uint128>(sum) << 64;
    return PartsOverLength(v, outBits, 32, scaled, ExactBracket(scaled));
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
  const Uint128 scaled = sum << (2 * extra);
  return PartsOverLength(v, outBits, extra, scaled, outBits > 16 ? ExactBracket(scaled) : BracketRoot(scaled));
}

// NormalizeRaw to 16 fraction bits for parts below 2^31 in size, inline: a near-unit vector (a
// normalised vector turned, a rotation's parts) takes no call, no root and no 128-bit step.
template <std::size_t N>
[[nodiscard, gnu::always_inline]] constexpr std::array<std::int64_t, N> NormalizeNearUnit(const std::array<std::int64_t, N>& v) noexcept {
  const std::uint64_t sum = NarrowSumOfSquares(v);
  return IsNearUnit(sum) ? NearUnitParts(v, sum) : NormalizeRaw(v);
}

// NormalizeRaw to 16 fraction bits, inline for parts below 2^31 in size (a stick, a step, a short
// way to a target): no call, no 128-bit step.
template <std::size_t N>
[[nodiscard, gnu::always_inline]] constexpr std::array<std::int64_t, N> NormalizeRawInline(const std::array<std::int64_t, N>& v) noexcept {
  std::uint64_t parts = 0;
  for (const std::int64_t c : v) {
    parts |= UnsignedAbs(c);
  }
  if (parts == 0 || parts >= (std::uint64_t{1} << 31)) {
    return NormalizeRaw(v);
  }
  return NarrowUnit(v, NarrowSumOfSquares(v));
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

// Whether every part lies in [-2^31, 2^31): each shifted by 2^31 then leaves the high word clear,
// and three squares, taken without absolute values, sum below 2^64.
template <std::size_t N>
[[nodiscard, gnu::always_inline]] constexpr bool PartsBelow2To31(const std::array<std::int64_t, N>& v) noexcept {
  static_assert(N <= 3, "the 64-bit sum holds three squares of 2^62");
  std::uint64_t shifted = 0;
  for (const std::int64_t c : v) {
    shifted |= static_cast<std::uint64_t>(c) + (std::uint64_t{1} << 31);
  }
  return (shifted >> 32) == 0;
}

// Length of raw components (16 fraction bits), floor of the exact root, saturated at the largest raw.
// Parts below 2^31 in size (every length on the pitch) take the 64-bit sum and root inline.
template <std::size_t N>
[[nodiscard, gnu::always_inline]] constexpr std::int64_t MagnitudeRaw(const std::array<std::int64_t, N>& v) noexcept {
  if (PartsBelow2To31(v)) [[likely]] {
    return static_cast<std::int64_t>(Isqrt(NarrowSumOfSquares(v)));
  }
  const std::uint64_t root = Isqrt(UnsignedSumOfSquares(v));
  return root > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(root);
}

// Squared length of raw components (16 fraction bits), the exact sum truncated once and wrapped.
template <std::size_t N>
[[nodiscard, gnu::always_inline]] constexpr std::int64_t SqrMagnitudeRaw(const std::array<std::int64_t, N>& v) noexcept {
  if (PartsBelow2To31(v)) [[likely]] {
    return static_cast<std::int64_t>(NarrowSumOfSquares(v) >> 16);
  }
  return Wrap64(static_cast<Int128>(UnsignedSumOfSquares(v) >> 16));
}

// MagnitudeRaw(v) > limit, without the root: the length is the floor of the exact root, so it
// exceeds limit exactly when the sum of squares reaches (limit + 1)^2. Parts in [-2^31, 2^31) and a
// limit below 2^31 (shapes near each other) take 64-bit words: three squares then sum below 2^64.
template <std::size_t N>
[[nodiscard]] constexpr bool MagnitudeExceeds(const std::array<std::int64_t, N>& v, std::int64_t limit) noexcept {
  if (PartsBelow2To31(v) && static_cast<std::uint64_t>(limit) < (std::uint64_t{1} << 31)) {
    const auto above = static_cast<std::uint64_t>(limit) + 1;
    return NarrowSumOfSquares(v) >= above * above;
  }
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
