// The fast roots and divisions against their plain forms, bit for bit: a table of edge values
// (every width, both sides of perfect squares and powers of two, the ends of the range) and a
// seeded sweep of every width.
#include "platform/fixed/WideMath.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/fixed/testing/RotationReference.h"
#include "platform/fixed/testing/WideMathReference.h"

namespace simfw {
namespace {

using detail::Int128;
using detail::Uint128;

constexpr Uint128 kUint128Max = ~Uint128{0};

// The compile-time path gives the same answers as the run-time one.
static_assert(detail::Isqrt(Uint128{1} << 100) == std::uint64_t{1} << 50);
static_assert(detail::Isqrt(kUint128Max) == UINT64_MAX);
static_assert(detail::RoundDiv(Int128{5} << 64, 3) == reference::RoundDiv(Int128{5} << 64, 3));
static_assert(detail::DivideWrapped(-(Int128{7} << 64), INT64_MIN) == 14);

std::string Hex(Uint128 v) {
  char text[40];
  std::snprintf(text, sizeof text, "0x%016llx%016llx", static_cast<unsigned long long>(v >> 64),
                static_cast<unsigned long long>(v));
  return text;
}

// Random value of a random width in [1, bits], so every width gets its share.
Uint128 OfSomeWidth(std::mt19937_64& rng, int bits) {
  const Uint128 v = (static_cast<Uint128>(rng()) << 64) | rng();
  return v >> (128 - 1 - static_cast<int>(rng() % static_cast<std::uint64_t>(bits)));
}

// Both sides of every power of two and of the square of every power of two and its neighbours.
std::vector<Uint128> EdgeRoots() {
  std::vector<Uint128> values{0, 1, 2, 3, 4, 5, kUint128Max, kUint128Max - 1};
  for (int k = 1; k < 128; ++k) {
    const Uint128 p = Uint128{1} << k;
    values.insert(values.end(), {p - 1, p, p + 1});
  }
  for (int k = 1; k <= 64; ++k) {
    for (const Uint128 r : {(Uint128{1} << k) - 1, Uint128{1} << (k - 1), (Uint128{1} << (k - 1)) + 1}) {
      values.insert(values.end(), {r * r - 1, r * r, r * r + 1});
    }
  }
  return values;
}

TEST(WideMath, IsqrtMatchesNewtonsRoot) {
  const auto expectSame = [](Uint128 n) {
    ASSERT_EQ(detail::Isqrt(n), reference::Isqrt(n)) << Hex(n);
    if ((n >> 64) == 0) {
      const auto narrow = static_cast<std::uint64_t>(n);
      ASSERT_EQ(detail::Isqrt(narrow), reference::Isqrt(narrow)) << Hex(n);
    }
  };
  for (const Uint128 n : EdgeRoots()) {
    expectSame(n);
  }
  std::mt19937_64 rng(11);
  for (int i = 0; i < 100000; ++i) {
    expectSame(OfSomeWidth(rng, 64));
    expectSame(OfSomeWidth(rng, 128));
    const Uint128 root = OfSomeWidth(rng, 64);
    expectSame(root * root - 1);
    expectSame(root * root + root * 2);  // the last value with this root
    const Uint128 wide = (Uint128{1} << 64) | OfSomeWidth(rng, 65);  // the last bit from the root of n / 4
    expectSame(wide);
    expectSame(OfSomeWidth(rng, 64) << 64);  // a squared length with 32 extra fraction bits
    expectSame((OfSomeWidth(rng, 64) << 64) - 1);
    const Uint128 near = (Uint128{1} << 32) + static_cast<std::uint64_t>(OfSomeWidth(rng, 32));
    expectSame(near * near - 1);
    expectSame(near * near + (i % 3));
  }
}

// The inline root of q 2^48: every q of its range, as the look rotation's diagonal combinations
// (one to four, 16 fraction bits) and the ends of each shift take it.
TEST(WideMath, IsqrtTimes2To48MatchesNewtonsRoot) {
  for (std::uint64_t q = std::uint64_t{1} << 14; q < (std::uint64_t{1} << 20); ++q) {
    ASSERT_EQ(detail::IsqrtTimes2To48(q), reference::Isqrt(static_cast<Uint128>(q) << 48)) << q;
  }
}

// Numerators beside multiples of den: where the quotient turns, and where it outgrows 64 bits.
// Kept below 2^125 so neither form overflows.
std::vector<Int128> EdgeNumerators(Uint128 den) {
  const Uint128 big = Uint128{1} << 64;
  std::vector<Int128> values;
  for (const Uint128 n : {Uint128{0}, Uint128{1}, den / 2 - 1, den / 2, den / 2 + 1, den - 1, den, den * 3 / 2,
                          den * (big - 1) - 1, den * (big - 1), den * (big - 1) + den / 2, den * big, (Uint128{1} << 125) - 1}) {
    if ((n >> 125) == 0) {
      values.insert(values.end(), {static_cast<Int128>(n), -static_cast<Int128>(n)});
    }
  }
  return values;
}

TEST(WideMath, RoundDivMatchesTheWideDivision) {
  const auto expectSame = [](Int128 num, Int128 den) {
    ASSERT_EQ(detail::RoundDiv(num, den), reference::RoundDiv(num, den))
        << Hex(static_cast<Uint128>(num)) << " / " << Hex(static_cast<Uint128>(den));
  };
  const Int128 big = Int128{1} << 64;
  for (const Int128 den : {Int128{1}, Int128{2}, Int128{3}, Int128{7}, Int128{65536}, Int128{INT64_MAX}, big - 2, big - 1, big,
                           big + 1, Int128{1} << 100}) {
    for (const Int128 num : EdgeNumerators(static_cast<Uint128>(den))) {
      expectSame(num, den);
    }
  }
  std::mt19937_64 rng(13);
  for (int i = 0; i < 100000; ++i) {
    const auto num = static_cast<Int128>(OfSomeWidth(rng, 125));
    const auto den = static_cast<Int128>(OfSomeWidth(rng, i % 2 == 0 ? 64 : 100)) | 1;
    expectSame(i % 3 == 0 ? -num : num, den);
  }
}

TEST(WideMath, DivideWrappedMatchesTheWideDivision) {
  const auto expectSame = [](Int128 num, std::int64_t den) {
    ASSERT_EQ(detail::DivideWrapped(num, den), reference::DivideWrapped(num, den)) << Hex(static_cast<Uint128>(num)) << " / " << den;
  };
  for (const std::int64_t den : {std::int64_t{1}, std::int64_t{-1}, std::int64_t{3}, std::int64_t{-65536}, INT64_MAX, INT64_MIN}) {
    for (const Int128 num : EdgeNumerators(detail::UnsignedAbs(den))) {
      expectSame(num, den);
    }
    expectSame(INT64_MIN, den);
    expectSame(Int128{INT64_MIN} * 65536, den);
  }
  std::mt19937_64 rng(17);
  for (int i = 0; i < 100000; ++i) {
    const auto num = static_cast<Int128>(OfSomeWidth(rng, 125));
    const auto den = static_cast<std::int64_t>(static_cast<std::uint64_t>(OfSomeWidth(rng, 64)) | 1);
    expectSame(i % 3 == 0 ? -num : num, i % 5 == 0 ? -den : den);
  }
}

// The narrow length's bracket holds the root it stands for: beside perfect squares (where the estimate
// is furthest off), at the ends of the range and for sums of every width.
TEST(WideMath, BracketNarrowLengthHoldsTheRoot) {
  const auto expectHeld = [](std::uint64_t s) {
    const detail::NarrowBracket bracket = detail::BracketNarrowLength(s);
    const std::uint64_t root = reference::Isqrt(s << (64 - 2 * bracket.j));
    ASSERT_TRUE(bracket.low <= root && root <= bracket.high) << s << " root " << root << " low " << bracket.low;
  };
  for (const std::uint64_t s : {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{3}, std::uint64_t{1} << 62, UINT64_MAX}) {
    expectHeld(s);
  }
  std::mt19937_64 rng(43);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t root = (std::uint64_t{1} << 31) + (rng() >> 33);
    expectHeld(root * root - 1);
    expectHeld(root * root);
    expectHeld(root * root + 2 * root);
    expectHeld(static_cast<std::uint64_t>(OfSomeWidth(rng, 64)) | 1);
  }
}

// The 64-bit tests that let a part's estimate stand: they take no quotient but the exact one, and the
// exact one nearly always. Every small vector (the bracket's shifts at their ends), then random
// vectors of every width below 2^31, with the usual 16 bits out and fewer.
TEST(WideMath, HoldsOverBracketTakesOnlyTheExactQuotient) {
  int held = 0;
  int tried = 0;
  const auto expectOnlyExact = [&](std::int64_t a, std::int64_t b, int bits) {
    const std::uint64_t k = static_cast<std::uint64_t>(reference::NormalizeRaw(std::array<std::int64_t, 2>{a, b}, bits)[0]);
    const auto sum = static_cast<std::uint64_t>(a * a + b * b);
    const detail::NarrowBracket bracket = detail::BracketNarrowLength(sum);
    const std::uint64_t root = reference::Isqrt(sum << (64 - 2 * bracket.j));
    ASSERT_TRUE(bracket.low <= root && root <= bracket.high) << a << " " << b << " root " << root;
    const std::uint64_t scaled = static_cast<std::uint64_t>(a) << (bits + 33 - bracket.j);
    for (const std::uint64_t wrong : {k - 1, k + 1, k + 2}) {
      ASSERT_TRUE(wrong == UINT64_MAX || !detail::HoldsOverBracket(wrong, scaled, bracket)) << a << " " << b << " bits " << bits << " k " << wrong;
    }
    held += detail::HoldsOverBracket(k, scaled, bracket) ? 1 : 0;
    ++tried;
  };
  for (std::int64_t a = 0; a < 64; ++a) {
    for (std::int64_t b = a == 0 ? 1 : 0; b < 64; ++b) {
      expectOnlyExact(a, b, 16);
      expectOnlyExact(a, b, 4);
    }
  }
  std::mt19937_64 rng(31);
  for (int i = 0; i < 100000; ++i) {
    const auto a = static_cast<std::int64_t>(OfSomeWidth(rng, 31));
    const auto b = static_cast<std::int64_t>(OfSomeWidth(rng, 31)) | 1;
    expectOnlyExact(a, b, i % 2 == 0 ? 16 : 8);
  }
  EXPECT_GT(held, tried - tried / 100);
}

// Parts of 2^31 and more whose squares sum to just below 2^64 (a length just under 65536) take the
// root's bracket at its top, where the high end would wrap past 2^64.
TEST(WideMath, NormalizeRawOfSumsJustBelowTwoTo64MatchesThePlainForm) {
  const std::array<std::int64_t, 2> found{2499969023, 3492405898};
  EXPECT_EQ(detail::NormalizeRaw(found, 16), reference::NormalizeRaw(found, 16));
  std::mt19937_64 rng(64);
  for (int i = 0; i < 20000; ++i) {
    // a^2 + b^2 within about 2^33 below 2^64: b is the root of what a leaves, less a little.
    const std::uint64_t a = (std::uint64_t{1} << 31) + rng() % ((std::uint64_t{1} << 32) - (std::uint64_t{1} << 31) - 2);
    const detail::Uint128 left = (detail::Uint128{1} << 64) - detail::Uint128{a} * a - 1 - rng() % (std::uint64_t{1} << 32);
    const std::uint64_t b = detail::Isqrt(left);
    for (const int bits : {8, 16}) {
      const std::array<std::int64_t, 2> v{static_cast<std::int64_t>(a), -static_cast<std::int64_t>(b)};
      ASSERT_EQ(detail::NormalizeRaw(v, bits), reference::NormalizeRaw(v, bits)) << a << " " << b << " bits " << bits;
    }
  }
}

// Every combination of edge parts (zeros among them, both ends of the range, around one and
// on both sides of 2^31, where the squares outgrow 64 bits and the 64-bit steps end), then random
// parts of every width with some zeros. The inline forms are held to the same where the parts
// allow them.
TEST(WideMath, NormalizeRawMatchesThePlainForm) {
  const std::vector<std::int64_t> edges{0, 1, -1, 3, 46341, 65535, 65536, -65536, 65537, std::int64_t{1} << 30,
                                        (std::int64_t{1} << 31) - 1, -(std::int64_t{1} << 31), -(std::int64_t{3} << 31),
                                        (std::int64_t{1} << 40) + 1, INT64_MAX, INT64_MIN};
  const auto expectSame = [](const auto& v) {
    for (const int bits : {8, 16, 30}) {
      ASSERT_EQ(detail::NormalizeRaw(v, bits), reference::NormalizeRaw(v, bits))
          << v[0] << " " << v[1] << " " << v.back() << " bits " << bits;
    }
    const auto unit = detail::NormalizeRawInline(v);
    ASSERT_EQ(unit, reference::NormalizeRaw(v)) << v[0] << " " << v[1] << " " << v.back();
    // A normalise's output takes the near-unit steps again (the look rotation's turned forward).
    if (std::any_of(unit.begin(), unit.end(), [](std::int64_t c) { return c != 0; })) {
      ASSERT_TRUE(detail::IsNearUnit(detail::NarrowSumOfSquares(unit))) << v[0] << " " << v[1];
    }
    if (std::all_of(v.begin(), v.end(), [](std::int64_t c) { return detail::UnsignedAbs(c) < (std::uint64_t{1} << 31); })) {
      ASSERT_EQ(detail::NormalizeNearUnit(v), reference::NormalizeRaw(v)) << v[0] << " " << v[1] << " " << v.back();
    }
  };
  for (const std::int64_t a : edges) {
    for (const std::int64_t b : edges) {
      expectSame(std::array<std::int64_t, 2>{a, b});
      for (const std::int64_t c : edges) {
        expectSame(std::array<std::int64_t, 3>{a, b, c});
        expectSame(std::array<std::int64_t, 4>{c, a, 0, b});
      }
    }
  }
  // Parts within 2^-15 of a half: only the exact length settles their rounding. The 64-bit steps
  // leave the first two open at the length bracket's high end and the last two at its low end.
  for (const std::array<std::int64_t, 2> near : {std::array<std::int64_t, 2>{22478, 36025}, {2737, 2992}, {-41859, -39752},
                                                  {396, -66800}}) {
    expectSame(near);
    expectSame(std::array<std::int64_t, 3>{near[0], 0, near[1]});
  }
  // Near-unit vectors (a normalise's own output, nudged by a few raws), where the length is bracketed
  // from its square's distance to one; and squares on both sides of that bracket's edges.
  for (const std::int64_t d : {(std::int64_t{1} << 18) - 1, std::int64_t{1} << 18, -(std::int64_t{1} << 18) + 1}) {
    const auto side = static_cast<std::int64_t>(reference::Isqrt(static_cast<std::uint64_t>((std::int64_t{1} << 32) + d - 1)));
    for (const std::int64_t rest : {std::int64_t{0}, std::int64_t{1}, std::int64_t{2}}) {
      expectSame(std::array<std::int64_t, 2>{side, rest});
    }
  }
  // Near-unit pairs, 1.5 to 3.5 2^-16 off unit length, with a part the length's bracket leaves open.
  for (const std::array<std::int64_t, 2> open : {std::array<std::int64_t, 2>{11954, 64435}, {256, -65534}, {-59846, 26713},
                                                  {64743, 10174}, {57458, -31517}, {19327, 62623}}) {
    expectSame(open);
    expectSame(std::array<std::int64_t, 4>{open[1], 0, open[0], 0});
  }
  std::mt19937_64 nudge(29);
  for (int i = 0; i < 100000; ++i) {
    const auto unit = reference::NormalizeRaw(std::array<std::int64_t, 3>{static_cast<std::int64_t>(nudge() % 131073) - 65536, 0,
                                                                          static_cast<std::int64_t>(nudge() % 131073) - 65536});
    const auto wobble = [&] { return static_cast<std::int64_t>(nudge() % 9) - 4; };
    expectSame(std::array<std::int64_t, 2>{unit[0] + wobble(), unit[2] + wobble()});
    expectSame(std::array<std::int64_t, 4>{0, unit[0] + wobble(), 0, unit[2]});
    const auto turn = reference::NormalizeRaw(std::array<std::int64_t, 4>{unit[0], unit[2], static_cast<std::int64_t>(nudge() % 131073) - 65536,
                                                                          static_cast<std::int64_t>(nudge() % 65537)});
    expectSame(std::array<std::int64_t, 4>{turn[0] + wobble(), turn[1], turn[2] - wobble(), turn[3] + wobble()});
    expectSame(std::array<std::int64_t, 3>{turn[0], turn[1] + wobble(), turn[2]});
  }
  std::mt19937_64 rng(19);
  const auto part = [&] {
    const auto magnitude = static_cast<std::int64_t>(OfSomeWidth(rng, 63));
    return rng() % 5 == 0 ? 0 : (rng() % 2 == 0 ? -magnitude : magnitude);
  };
  for (int i = 0; i < 100000; ++i) {
    expectSame(std::array<std::int64_t, 2>{part() >> 32, part() >> 32});  // a stick's or a step's size
    expectSame(std::array<std::int64_t, 2>{part(), part()});
    expectSame(std::array<std::int64_t, 3>{part(), part(), part()});
    expectSame(std::array<std::int64_t, 4>{part(), part(), part(), part()});
  }
}

}  // namespace
}  // namespace simfw
