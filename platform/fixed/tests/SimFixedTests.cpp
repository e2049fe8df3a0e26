/*
 * Pins a number with 16 fraction bits to its exact raw results. Tables of literal raws cover
 * arithmetic, rounding, roots, trigonometry, parsing and float conversion. Sweeps then compare
 * results with a plain 128-bit division, with the inequality that defines a floor root, or with
 * the double functions. Table rows are computed while the table is built and pass through one
 * helper that reports by name. The sweeps draw from engines with fixed seeds, so the generator's
 * sequence is the same on each run.
 */
#include "platform/fixed/SimFixed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/fixed/SimBool.h"
#include "platform/fixed/testing/WideMathReference.h"

namespace simfw {
namespace {

// The two helpers differ by a factor of 65536: R(1) is the smallest step, 2^-16, while I(1) is the
// number one, raw 65536. Mixing them up in a table row still compiles.
constexpr SimFixed R(std::int64_t raw) { return SimFixed::FromRaw(raw); }
constexpr SimFixed I(std::int64_t n) { return SimFixed::FromInt(n); }

// The result is kept as a number but the expectation as a bare raw, so a row compares bits and no
// conversion can hide a difference of one raw.
struct RawCase {
  std::string name;
  SimFixed actual;
  std::int64_t expected;
};

// EXPECT instead of ASSERT lets one run list all the wrong rows of a table, each by its name.
void ExpectRaws(const std::vector<RawCase>& cases) {
  for (const RawCase& c : cases) {
    EXPECT_EQ(c.actual.raw, c.expected) << c.name;
  }
}

// Evaluated by the compiler: the same code must be usable in constant expressions.
static_assert(SimFixed::Sin(SimFixed::kHalfPi).raw == 65536);
// The raw of a quotient is a * 65536 / b: 196608 * 65536 / 131072 = 98304, which is 1.5.
static_assert((I(3) / I(2)).raw == 98304);
static_assert(SimFixed::Sqrt(I(4)) == I(2));

// Eight bytes with standard layout and trivial copying mean that a value can be stored and copied
// as its raw alone. An extra field or a virtual method would stop the build here.
TEST(SimFixed, IsPlainData) {
  static_assert(std::is_trivially_copyable_v<SimFixed> && std::is_standard_layout_v<SimFixed>);
  static_assert(sizeof(SimFixed) == 8);
  EXPECT_EQ(SimFixed{}.raw, 0);
}

// Three rules meet in this table. Sums, products and FromInt wrap modulo 2^64; products and
// quotients drop their fraction toward zero; a zero divisor saturates by the sign of the dividend.
// For -3 raw * 0.5 the wide product is -98304, and over 65536 that is -1.5, so -1 is expected
// where a plain right shift would give -2. For 2^31 * 2^16 the raws 2^47 and 2^32 give 2^79, which
// scales back to 2^63 and wraps to INT64_MIN.
TEST(SimFixed, ArithmeticRawTable) {
  ExpectRaws({
      {"1.5 + 2.25", R(98304) + R(147456), 245760},
      {"max + epsilon wraps", SimFixed::kMax + SimFixed::kEpsilon, INT64_MIN},
      {"min - epsilon wraps", SimFixed::kMin - SimFixed::kEpsilon, INT64_MAX},
      {"-min wraps to min", -SimFixed::kMin, INT64_MIN},
      {"1.5 * -2", R(98304) * I(-2), -196608},
      {"2^-16 * 2^-16 truncates to 0", R(1) * R(1), 0},
      {"3 raw * 0.5 truncates", R(3) * SimFixed::kHalf, 1},
      {"-3 raw * 0.5 truncates toward zero", R(-3) * SimFixed::kHalf, -1},
      {"2^31 * 2^16 wraps to min", I(std::int64_t{1} << 31) * I(65536), INT64_MIN},
      {"2^32 * 2^16 wraps to 0", I(std::int64_t{1} << 32) * I(65536), 0},
      {"1 / 3", SimFixed::kOne / I(3), 21845},
      {"-1 / 3 truncates toward zero", -SimFixed::kOne / I(3), -21845},
      {"-7 raw / 2", R(-7) / I(2), -3},
      {"5 / 0 saturates high", I(5) / SimFixed::kZero, INT64_MAX},
      {"-5 / 0 saturates low", I(-5) / SimFixed::kZero, INT64_MIN},
      {"0 / 0 is 0", SimFixed::kZero / SimFixed::kZero, 0},
      {"min / -1 wraps", SimFixed::kMin / -SimFixed::kOne, INT64_MIN},
      {"1 / 2^-16", SimFixed::kOne / SimFixed::kEpsilon, std::int64_t{1} << 32},
      {"tick 1092 raw * 120", R(1092) * 120, 131040},
      {"-3 raw / int 2", R(-3) / 2, -1},
      {"1 / int 0 saturates", SimFixed::kOne / 0, INT64_MAX},
      {"FromInt(-3)", I(-3), -196608},
      {"FromInt(2^47) wraps", I(std::int64_t{1} << 47), INT64_MIN},
      {"Abs(-1.5)", SimFixed::Abs(R(-98304)), 98304},
      {"Abs(min) wraps", SimFixed::Abs(SimFixed::kMin), INT64_MIN},
      {"Min", SimFixed::Min(R(-5), R(3)), -5},
      {"Max", SimFixed::Max(R(-5), R(3)), 3},
      {"Clamp below", SimFixed::Clamp(I(-2), I(0), I(1)), 0},
      {"Clamp above", SimFixed::Clamp(I(2), I(0), I(1)), 65536},
      {"Clamp inside", SimFixed::Clamp(SimFixed::kHalf, I(0), I(1)), 32768},
      {"Lerp 2..4 at 0.25", SimFixed::Lerp(I(2), I(4), R(16384)), 163840},
      {"Lerp clamps t", SimFixed::Lerp(I(2), I(4), I(3)), 262144},
      {"LerpUnclamped extrapolates", SimFixed::LerpUnclamped(I(2), I(4), I(3)), 524288},
      {"LerpUnclamped backwards", SimFixed::LerpUnclamped(I(2), I(4), I(-1)), 0},
  });
  // Seven raws are far below one, yet their sign still counts: Sign must look at the raw and not
  // at the whole part.
  EXPECT_EQ(SimFixed::Sign(R(-7)), -1);
  EXPECT_EQ(SimFixed::Sign(R(0)), 0);
  EXPECT_EQ(SimFixed::Sign(R(7)), 1);
  EXPECT_LT(R(-1), R(0));
  EXPECT_GT(SimFixed::kMax, SimFixed::kMin);
}

// The divisions (by a number and by a plain integer) against the plain 128-bit one: every pairing of
// edge raws (both sides of 2^47, where the scaled dividend outgrows 64 bits, and the ends of the
// range, where INT64_MIN / -1 wraps), then random raws of every width.
TEST(SimFixed, DivisionMatchesTheWideDivision) {
  // Checks both division operators on one pair of raws. ASSERT leaves only this lambda, so after a
  // mismatch the loops go on with the next pair.
  const auto expectSame = [](std::int64_t a, std::int64_t b) {
    // The zero divisor is settled here because the reference would itself divide by zero. The sign
    // of the dividend picks the end of the range, and 0 / 0 gives 0.
    const SimFixed saturated = a > 0 ? SimFixed::kMax : (a < 0 ? SimFixed::kMin : SimFixed::kZero);
    // The dividend is scaled in 128 bits, divided with truncation and only then cut to 64 bits.
    // For 1 / 3 that is 2^32 / 196608 = 21845.33, so 21845.
    const SimFixed expected = b == 0 ? saturated : R(reference::DivideWrapped(static_cast<detail::Int128>(a) * SimFixed::kOneRaw, b));
    ASSERT_EQ((R(a) / R(b)).raw, expected.raw) << a << " / " << b;
    // Here b is a plain integer, so the dividend is not scaled: -3 raw / 2 is -1. INT64_MIN / -1
    // is 2^63 in 128 bits and wraps back to INT64_MIN.
    const SimFixed byInteger = b == 0 ? saturated : R(reference::DivideWrapped(a, b));
    ASSERT_EQ((R(a) / b).raw, byInteger.raw) << a << " / integer " << b;
  };
  // Scaling by 2^16 takes p47 - 1 to 2^63 - 65536, which still fits a signed 64-bit word, and p47
  // to 2^63, which does not. -p47 lands exactly on INT64_MIN and fits, so the two signs have
  // different limits.
  const std::int64_t p47 = std::int64_t{1} << 47;
  const std::vector<std::int64_t> edges{0, 1, -1, 2, 3, 65535, 65536, -65536, p47 - 1, -(p47 - 1), p47, -p47, p47 + 1,
                                        std::int64_t{1} << 62, INT64_MAX, INT64_MIN, INT64_MIN + 1};
  for (const std::int64_t a : edges) {
    for (const std::int64_t b : edges) {
      expectSame(a, b);
    }
  }
  std::mt19937_64 rng(31);
  // The shift is 1 to 63, so the magnitude stays below 2^63 and can be negated without overflow.
  // INT64_MIN cannot come out of this and is covered by the edge list. Shifting by a random amount
  // spreads the draws over all widths; unshifted draws would nearly all be huge.
  const auto raw = [&] {
    const auto magnitude = static_cast<std::int64_t>(rng() >> (1 + rng() % 63));
    return rng() % 2 == 0 ? -magnitude : magnitude;
  };
  for (int i = 0; i < 200000; ++i) {
    expectSame(raw(), raw());
  }
}

TEST(SimFixed, RoundingRawTable) {
  // All fields are raws, so a whole number n appears as n * 65536.
  struct Case {
    std::int64_t raw, floor, ceil, round, trunc;
  };
  const Case cases[] = {
      {163840, 131072, 196608, 131072, 131072},        // 2.5: halves round to even
      {229376, 196608, 262144, 262144, 196608},        // 3.5
      {-163840, -196608, -131072, -131072, -131072},   // -2.5
      {-147456, -196608, -131072, -131072, -131072},   // -2.25
      {-49152, -65536, 0, -65536, 0},                  // -0.75
      {-1, -65536, 0, 0, 0},                           // -2^-16
      {-196608, -196608, -196608, -196608, -196608},   // -3 stays
      {37073715, 37027840, 37093376, 37093376, 37027840},  // 565.7 s floors to 565
      {INT64_MAX, INT64_MAX - 65535, INT64_MIN, INT64_MIN, INT64_MAX - 65535},  // ceil wraps
  };
  // Floor and Trunc part ways only below zero: -2.25 floors to -3 but truncates to -2. Round
  // matches neither: -0.75 goes to -1, and the half in 2.5 goes to the even 2 while 3.5 goes to 4.
  for (const Case& c : cases) {
    EXPECT_EQ(SimFixed::Floor(R(c.raw)).raw, c.floor) << c.raw;
    EXPECT_EQ(SimFixed::Ceil(R(c.raw)).raw, c.ceil) << c.raw;
    EXPECT_EQ(SimFixed::Round(R(c.raw)).raw, c.round) << c.raw;
    EXPECT_EQ(SimFixed::Trunc(R(c.raw)).raw, c.trunc) << c.raw;
  }
}

// The raw of a root is the floor of the root of raw * 2^16, since the root halves the 16 fraction
// bits. For 2 this is the root of 2^33, 92681.9, so 92681; for one raw it is the root of 65536,
// exactly 256. Negative input gives 0.
TEST(SimFixed, SqrtIsTheExactFloorOfTheRoot) {
  ExpectRaws({
      {"sqrt 0", SimFixed::Sqrt(I(0)), 0},
      {"sqrt 2^-16", SimFixed::Sqrt(R(1)), 256},
      {"sqrt 1", SimFixed::Sqrt(I(1)), 65536},
      {"sqrt 2", SimFixed::Sqrt(I(2)), 92681},
      {"sqrt 0.25", SimFixed::Sqrt(R(16384)), 32768},
      {"sqrt max", SimFixed::Sqrt(SimFixed::kMax), 777472127993},
      {"sqrt negative", SimFixed::Sqrt(I(-4)), 0},
  });
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    // A shift of at least one clears the sign bit, so no draw is negative, and the loop counter
    // walks the shift through 1 to 63.
    const auto raw = static_cast<std::int64_t>(rng() >> (1 + i % 63));
    const auto n = static_cast<detail::Uint128>(raw) << 16;
    const auto root = static_cast<detail::Uint128>(SimFixed::Sqrt(R(raw)).raw);
    // These two inequalities are the definition of the floor root, so the check needs no second
    // root routine. The scaled value can reach 79 bits, hence the 128-bit products.
    ASSERT_TRUE(root * root <= n && (root + 1) * (root + 1) > n) << raw;
  }
}

// The integer root under every length: exact at and beside perfect squares of every width, at the
// top of the range and over random values of every width.
TEST(SimFixed, IntegerRootIsExactOverTheWholeRange) {
  // The root is widened before use: for UINT64_MAX it is 2^32 - 1, and the square of one more is
  // 2^64, which a 64-bit product would turn into 0.
  const auto expectFloor = [](std::uint64_t n) {
    const auto root = static_cast<detail::Uint128>(detail::Isqrt(n));
    ASSERT_TRUE(root * root <= n && (root + 1) * (root + 1) > n) << n;
  };
  // Running past 65536 covers all inputs of up to 16 bits and the first ones of 17, where the root
  // passes 256.
  for (std::uint64_t n = 0; n < 70000; ++n) expectFloor(n);
  expectFloor(UINT64_MAX);
  std::mt19937_64 rng(3);
  for (int i = 0; i < 200000; ++i) {
    // The shift of 32 to 63 keeps k below 2^32, so k * k fits in 64 bits.
    const std::uint64_t k = rng() >> (32 + i % 32);
    // A floor root is most easily off by one beside a perfect square, where k * k - 1 must give k
    // - 1 and k * k must give k. For k = 0 the first value wraps to UINT64_MAX, which is a valid
    // input too.
    for (const std::uint64_t n : {k * k - 1, k * k, k * k + 1, rng() >> (i % 64)}) expectFloor(n);
  }
}

// Results go to the nearest raw, unlike products: sin 1 is 55146.64 raws and 55147 is expected.
// The large angle guards the reduction to one turn. A turn is 411774.83 raws, and taking off 2428
// turns of a rounded 411775 would shift the angle by about 407 raws and miss -4815.
TEST(SimFixed, TrigRawTableAtQuadrantEdges) {
  const SimFixed halfPi = SimFixed::kHalfPi;
  ExpectRaws({
      {"sin 0", SimFixed::Sin(R(0)), 0},
      {"sin pi/2", SimFixed::Sin(halfPi), 65536},
      {"sin pi", SimFixed::Sin(SimFixed::kPi), 0},
      {"sin 3pi/2", SimFixed::Sin(halfPi * 3), -65536},
      {"sin 2pi", SimFixed::Sin(SimFixed::kTwoPi), 0},
      {"sin -pi/2", SimFixed::Sin(-halfPi), -65536},
      {"sin 1", SimFixed::Sin(I(1)), 55147},
      {"sin -1", SimFixed::Sin(I(-1)), -55147},
      {"sin 2^-16", SimFixed::Sin(R(1)), 1},
      {"sin of a large angle", SimFixed::Sin(R(1000000000)), -4815},
      {"cos 0", SimFixed::Cos(R(0)), 65536},
      {"cos pi/2", SimFixed::Cos(halfPi), 0},
      {"cos pi", SimFixed::Cos(SimFixed::kPi), -65536},
      {"cos 1", SimFixed::Cos(I(1)), 35409},
      {"cos -1", SimFixed::Cos(I(-1)), 35409},
      {"cos pi/4", SimFixed::Cos(R(51472)), 46341},
      {"tan 0", SimFixed::Tan(R(0)), 0},
      {"tan pi/4", SimFixed::Tan(R(51472)), 65536},
      {"tan 1", SimFixed::Tan(I(1)), 102066},
      {"tan -1", SimFixed::Tan(I(-1)), -102066},
      {"tan pi", SimFixed::Tan(SimFixed::kPi), 0},
  });
}

// Arguments outside [-1, 1] give the result at the nearer end. Close to the ends the slope is
// steep: one raw below 1, acos is already 362 and asin is 102944 - 362 = 102582. Atan2 takes y
// first and returns 0 for two zeros. Its min,min row needs the magnitude 2^63, which a signed
// 64-bit word cannot hold. The degrees of pi fall 24 raws short of 180 * 65536 because the
// constant is itself rounded down.
TEST(SimFixed, InverseTrigRawTableClampsOutsideTheDomain) {
  ExpectRaws({
      {"asin 1", SimFixed::Asin(I(1)), 102944},
      {"asin 2 clamps", SimFixed::Asin(I(2)), 102944},
      {"asin -1", SimFixed::Asin(I(-1)), -102944},
      {"asin -3 clamps", SimFixed::Asin(I(-3)), -102944},
      {"asin 0", SimFixed::Asin(I(0)), 0},
      {"asin 0.5", SimFixed::Asin(SimFixed::kHalf), 34315},
      {"asin just below 1", SimFixed::Asin(R(65535)), 102582},
      {"acos 1", SimFixed::Acos(I(1)), 0},
      {"acos 5 clamps", SimFixed::Acos(I(5)), 0},
      {"acos -1", SimFixed::Acos(I(-1)), 205887},
      {"acos -5 clamps", SimFixed::Acos(I(-5)), 205887},
      {"acos 0", SimFixed::Acos(I(0)), 102944},
      {"acos -0.5", SimFixed::Acos(-SimFixed::kHalf), 137258},
      {"acos just below 1", SimFixed::Acos(R(65535)), 362},
      {"atan 1", SimFixed::Atan(I(1)), 51472},
      {"atan 2", SimFixed::Atan(I(2)), 72558},
      {"atan -3", SimFixed::Atan(I(-3)), -81857},
      {"atan2 0,0", SimFixed::Atan2(I(0), I(0)), 0},
      {"atan2 0,1", SimFixed::Atan2(I(0), I(1)), 0},
      {"atan2 1,0", SimFixed::Atan2(I(1), I(0)), 102944},
      {"atan2 0,-1", SimFixed::Atan2(I(0), I(-1)), 205887},
      {"atan2 -1,0", SimFixed::Atan2(I(-1), I(0)), -102944},
      {"atan2 1,1", SimFixed::Atan2(I(1), I(1)), 51472},
      {"atan2 1,-1", SimFixed::Atan2(I(1), I(-1)), 154416},
      {"atan2 -1,-1", SimFixed::Atan2(I(-1), I(-1)), -154416},
      {"atan2 -1,1", SimFixed::Atan2(I(-1), I(1)), -51472},
      {"atan2 min,min", SimFixed::Atan2(SimFixed::kMin, SimFixed::kMin), -154416},
      {"atan2 2^-16,max", SimFixed::Atan2(R(1), SimFixed::kMax), 0},
      {"degrees of pi", SimFixed::ToDegrees(SimFixed::kPi), 11796456},
      {"degrees of 1", SimFixed::ToDegrees(I(1)), 3754936},
      {"degrees of 2^-16", SimFixed::ToDegrees(R(1)), 57},
      {"radians of 180", SimFixed::ToRadians(I(180)), 205887},
      {"radians of -45", SimFixed::ToRadians(I(-45)), -51472},
      {"radians of 360", SimFixed::ToRadians(I(360)), 411775},
  });
}

// Every result is within 1 raw (2^-16) of the double function of the same raw argument.
TEST(SimFixed, TrigAccuracyAgainstDouble) {
  // Measures in raws against the unrounded double result, so even a perfectly rounded value may
  // show an error of up to 0.5.
  const auto error = [](SimFixed actual, double expected) {
    return std::fabs(static_cast<double>(actual.raw) - expected * 65536.0);
  };
  double worst = 0;
  // Covers four full turns in each direction, so the reduction of the angle is measured along with
  // the kernel.
  for (std::int64_t raw = -8 * 205887; raw <= 8 * 205887; raw += 13) {
    const double x = static_cast<double>(raw) / 65536.0;
    worst = std::max({worst, error(SimFixed::Sin(R(raw)), std::sin(x)), error(SimFixed::Cos(R(raw)), std::cos(x)),
                      error(SimFixed::Atan(R(raw)), std::atan(x))});
    // Near its poles tan grows without bound, so arguments with a cosine under 1/64 are left out.
    // At that limit tan is about 64 and its slope about 4096.
    if (std::fabs(std::cos(x)) >= 1.0 / 64) {
      worst = std::max(worst, error(SimFixed::Tan(R(raw)), std::tan(x)));
    }
  }
  // The domain of the inverse functions holds just 131073 raws, so each one is tried.
  for (std::int64_t raw = -65536; raw <= 65536; ++raw) {
    const double x = static_cast<double>(raw) / 65536.0;
    worst = std::max({worst, error(SimFixed::Asin(R(raw)), std::asin(x)), error(SimFixed::Acos(R(raw)), std::acos(x))});
  }
  // The grid covers all four quadrants. The raws go to the double function unscaled, because a
  // common factor cancels in y / x.
  for (std::int64_t y = -300000; y <= 300000; y += 2999) {
    for (std::int64_t x = -300000; x <= 300000; x += 3001) {
      worst = std::max(worst, error(SimFixed::Atan2(R(y), R(x)), std::atan2(static_cast<double>(y), static_cast<double>(x))));
    }
  }
  // The same raw is read as degrees for one conversion and as radians for the other.
  for (std::int64_t raw = -400 * 65536; raw <= 400 * 65536; raw += 4099) {
    const double x = static_cast<double>(raw) / 65536.0;
    worst = std::max({worst, error(SimFixed::ToRadians(R(raw)), x * std::numbers::pi / 180.0),
                      error(SimFixed::ToDegrees(R(raw)), x * 180.0 / std::numbers::pi)});
  }
  // Rounding to the nearest raw uses up half of this bound, which leaves half a raw for the
  // approximation.
  EXPECT_LE(worst, 1.0);
}

TEST(SimFixed, ParsesDecimalTextTruncatingTowardZero) {
  // An empty optional means that the text must be refused, which is different from parsing to 0.
  struct Case {
    std::string text;
    std::optional<std::int64_t> raw;
  };
  // Digits may be absent on one side of the point but not on both, so "7." and ".5" parse and "."
  // does not. The range is lopsided: -2^47 is INT64_MIN and parses, while +2^47 is one raw past
  // the largest value. Digits too small to change the raw must still not round it up.
  const Case cases[] = {
      {"1", 65536},
      {"-1.5", -98304},
      {"+0.25", 16384},
      {".5", 32768},
      {"7.", 458752},
      {"0.1", 6553},                  // 6553.6 truncates
      {"-0.1", -6553},                // toward zero, not down
      {"0.0000152587890625", 1},      // exactly 2^-16
      {"0.0000152587890624999", 0},   // just below it
      {"1.99999999999999999999999", 131071},
      {"140737488355327.9999847412109375", INT64_MAX},
      {"-140737488355328", INT64_MIN},
      {"140737488355328", std::nullopt},  // 2^47 is out of range
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1e3", std::nullopt},
      {" 1", std::nullopt},
      {"1.2.3", std::nullopt},
      {"--1", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<SimFixed> parsed = SimFixed::Parse(c.text);
    // Stops the test when only one side has a value, so the expected raw read below is present
    // whenever parsing succeeded.
    ASSERT_EQ(parsed.has_value(), c.raw.has_value()) << '"' << c.text << '"';
    if (parsed) {
      EXPECT_EQ(parsed->raw, *c.raw) << '"' << c.text << '"';
    }
  }
}

// Out-of-range doubles saturate here, whereas FromInt wraps, and NaN gives 0. A bare cast of such
// values to an integer is undefined in C++, so they have to be sorted out before it.
TEST(SimFixed, ConvertsFloatsTruncatingTowardZero) {
  ExpectRaws({
      {"0.1f", SimFixed::FromFloat(0.1f), 6553},
      {"-0.1f", SimFixed::FromFloat(-0.1f), -6553},
      {"0.99999", SimFixed::FromDouble(0.99999), 65535},
      {"-2.5", SimFixed::FromDouble(-2.5), -163840},
      {"nan", SimFixed::FromDouble(std::nan("")), 0},
      {"huge", SimFixed::FromDouble(1e30), INT64_MAX},
      {"-huge", SimFixed::FromDouble(-1e30), INT64_MIN},
      {"-inf", SimFixed::FromDouble(-INFINITY), INT64_MIN},
  });
  // These compare exactly because 65536 is a power of two: dividing a raw this small by it changes
  // only the exponent and loses no bits.
  EXPECT_EQ(R(98304).ToDouble(), 1.5);
  EXPECT_EQ(R(-6553).ToFloat(), static_cast<float>(-6553.0 / 65536.0));
}

// The size is fixed at four bytes, unlike the built-in bool, whose size is left to the
// implementation. A default one reads as false.
TEST(SimBool, IsA32BitZeroOrOne) {
  static_assert(std::is_trivially_copyable_v<SimBool> && std::is_standard_layout_v<SimBool>);
  static_assert(sizeof(SimBool) == 4);
  EXPECT_EQ(SimBool::From(true).value, 1);
  EXPECT_EQ(SimBool::From(false).value, 0);
  EXPECT_TRUE(static_cast<bool>(SimBool::From(true)));
  EXPECT_FALSE(static_cast<bool>(SimBool{}));
}

}  // namespace
}  // namespace simfw
