/*
 * Holds the fixed-point vectors to three kinds of reference: tables of hand-worked raw results,
 * double-precision maths, and plain 128-bit integer forms written out below. Values are built
 * through the short helpers at the top, where one unit is 65536 raws, so an expectation can name
 * the exact last bit. The table tests pin rounding, truncation, clamping and saturation, while the
 * sweeps look for inputs where a faster path departs from its plain counterpart. Random engines
 * have fixed seeds, and the tests share no mutable state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/fixed/SimVector2.h"
#include "platform/fixed/SimVector3.h"
#include "platform/fixed/testing/WideMathReference.h"

namespace simfw {
namespace {

constexpr SimFixed R(std::int64_t raw) { return SimFixed::FromRaw(raw); }
constexpr SimFixed I(std::int64_t n) { return SimFixed::FromInt(n); }
constexpr SimVector3 V(std::int64_t x, std::int64_t y, std::int64_t z) { return {I(x), I(y), I(z)}; }
constexpr SimVector3 Raw3(std::int64_t x, std::int64_t y, std::int64_t z) { return {R(x), R(y), R(z)}; }

// One row of a table whose result is a vector. The name is printed when the row fails, since the
// two vectors alone would not tell which operation produced them.
struct VectorCase {
  std::string name;
  SimVector3 actual;
  SimVector3 expected;
};

struct ScalarCase {
  std::string name;
  SimFixed actual;
  // In raws, not units: 5 units is written 5 * 65536. This lets a row state saturation (INT64_MAX)
  // or a floored last bit exactly.
  std::int64_t expected;
};

TEST(SimVector3, IsPlainData) {
  static_assert(std::is_trivially_copyable_v<SimVector3> && std::is_standard_layout_v<SimVector3>);
  // Three and two 8-byte parts with no padding. Adding a field or changing the width of the scalar
  // stops the build here.
  static_assert(sizeof(SimVector3) == 24 && sizeof(SimVector2) == 16);
  EXPECT_EQ(SimVector3{}, SimVector3::kZero);
}

TEST(SimVector3, RawTable) {
  const SimFixed max = SimFixed::kMax;
  // The rows tell the roundings apart. Normalising 3,4,0 gives 0.6 * 65536 = 39321.6, rounded to
  // 39322, while a one-unit step along the same line truncates to 39321. The too short normal has
  // 255 raws: 255 * 255 = 65025 is below 65536, so its squared length is zero in raws and the
  // projection gives zero instead of dividing by it.
  const VectorCase vectors[] = {
      {"normalise 3,4,0", V(3, 4, 0).Normalized(), Raw3(39322, 52429, 0)},
      {"zero stays zero", SimVector3::kZero.Normalized(), SimVector3::kZero},
      {"tiny keeps its direction", Raw3(1, 1, 0).Normalized(), Raw3(46341, 46341, 0)},
      {"huge", SimVector3{max, max, SimFixed::kMin}.Normalized(), Raw3(37837, 37837, -37837)},
      {"min axis", SimVector3{SimFixed::kMin, {}, {}}.Normalized(), Raw3(-65536, 0, 0)},
      {"cross", SimVector3::Cross(V(1, 2, 3), V(-4, 5, 6)), V(-3, -18, 13)},
      {"cross right x up", SimVector3::Cross(SimVector3::kRight, SimVector3::kUp), SimVector3::kForward},
      {"remove the up part", SimVector3::ProjectOnPlane(V(3, 4, 5), SimVector3::kUp), V(3, 0, 5)},
      {"project on a long normal", SimVector3::Project(V(3, 4, 5), V(0, 2, 0)), V(0, 4, 0)},
      {"project on a too short normal", SimVector3::Project(V(3, 4, 5), Raw3(255, 0, 0)), SimVector3::kZero},
      {"move towards, one step", SimVector3::MoveTowards(V(0, 0, 0), V(3, 4, 0), I(1)), Raw3(39321, 52428, 0)},
      {"move towards, arrives", SimVector3::MoveTowards(V(0, 0, 0), V(3, 4, 0), I(6)), V(3, 4, 0)},
      {"lerp quarter", SimVector3::Lerp(V(0, 0, 0), V(4, 8, -4), R(16384)), V(1, 2, -1)},
      {"lerp clamps", SimVector3::Lerp(V(0, 0, 0), V(4, 8, -4), I(2)), V(4, 8, -4)},
      {"lerp unclamped", SimVector3::LerpUnclamped(V(0, 0, 0), V(4, 8, -4), I(2)), V(8, 16, -8)},
      {"scale and divide", (V(1, -2, 3) * SimFixed::kHalf) / I(2), Raw3(16384, -32768, 49152)},
  };
  for (const VectorCase& c : vectors) {
    EXPECT_EQ(c.actual, c.expected) << c.name;
  }
  // Lengths round down: the root of 14 is 245213.26 raws and gives 245213. The signed angles take
  // their sign from the cross product's side of the axis: forward x right is up, hence +90 about
  // up, and the reverse order gives -90. About right, that cross product is perpendicular to the
  // axis, so the side is zero and the angle stays positive.
  const ScalarCase scalars[] = {
      {"magnitude 3,4,0", V(3, 4, 0).Magnitude(), 327680},
      {"magnitude 1,2,3 floors", V(1, 2, 3).Magnitude(), 245213},
      {"magnitude saturates", SimVector3{max, max, {}}.Magnitude(), INT64_MAX},
      {"sqr magnitude", V(1, 2, 3).SqrMagnitude(), 14 * 65536},
      {"sqr magnitude of 2^-16 truncates", Raw3(1, 0, 0).SqrMagnitude(), 0},
      {"dot", SimVector3::Dot(V(1, 2, 3), V(-4, 5, 6)), 24 * 65536},
      {"distance", SimVector3::Distance(V(1, 1, 1), V(4, 5, 1)), 5 * 65536},
      {"angle of perpendiculars", SimVector3::Angle(SimVector3::kRight, SimVector3::kForward), 90 * 65536},
      {"angle of opposites", SimVector3::Angle(SimVector3::kRight, SimVector3::kLeft), 180 * 65536},
      {"angle of 45", SimVector3::Angle(V(1, 0, 1), V(3, 0, 0)), 45 * 65536},
      {"angle of the same", SimVector3::Angle(V(2, 3, 4), V(4, 6, 8)), 0},
      {"angle with zero", SimVector3::Angle(SimVector3::kZero, V(1, 0, 0)), 0},
      {"angle of nearly parallel", SimVector3::Angle(V(1000, 0, 0), V(1000, 1, 0)), 3755},
      {"signed: forward to right about up", SimVector3::SignedAngle(SimVector3::kForward, SimVector3::kRight, SimVector3::kUp), 90 * 65536},
      {"signed: right to forward about up", SimVector3::SignedAngle(SimVector3::kRight, SimVector3::kForward, SimVector3::kUp), -90 * 65536},
      {"signed: zero side counts positive", SimVector3::SignedAngle(SimVector3::kRight, SimVector3::kForward, SimVector3::kRight), 90 * 65536},
  };
  for (const ScalarCase& c : scalars) {
    EXPECT_EQ(c.actual.raw, c.expected) << c.name;
  }
}

// Normalised components within 1 raw and angles within 2^-10 degrees of double references.
TEST(SimVector3, AccuracyAgainstDouble) {
  std::mt19937_64 rng(11);
  std::uniform_int_distribution<std::int64_t> component(-(std::int64_t{1} << 30), std::int64_t{1} << 30);
  double worstUnit = 0;
  double worstAngle = 0;
  for (int i = 0; i < 20000; ++i) {
    const int shift = i % 24;  // from about 2^14 units down to a few raws
    // Only a is shrunk, by up to 23 bits, so the largest part falls from 2^30 raws to 128. Short
    // vectors are where a normalise that loses low bits would show; b stays at full scale.
    const SimVector3 a = Raw3(component(rng) >> shift, component(rng) >> shift, component(rng) >> shift);
    const SimVector3 b = Raw3(component(rng), component(rng), component(rng));
    // Parts of at most 2^30 raws convert to double exactly, so the reference starts from the same
    // values. The raw scale cancels in both the unit vector and the angle.
    const double ax = static_cast<double>(a.x.raw), ay = static_cast<double>(a.y.raw), az = static_cast<double>(a.z.raw);
    const double bx = static_cast<double>(b.x.raw), by = static_cast<double>(b.y.raw), bz = static_cast<double>(b.z.raw);
    const double la = std::sqrt(ax * ax + ay * ay + az * az);
    // At the larger shifts all three parts can become zero. Such a vector has no direction, and
    // dividing by its length would spoil the comparison with a NaN.
    if (la == 0) {
      continue;
    }
    const SimVector3 n = a.Normalized();
    // The reference is not rounded to a whole raw, so even a perfectly rounded part may differ by
    // half a raw. The bound of 1.0 checked at the end has to cover that.
    worstUnit = std::max({worstUnit, std::fabs(static_cast<double>(n.x.raw) - ax / la * 65536.0),
                          std::fabs(static_cast<double>(n.y.raw) - ay / la * 65536.0),
                          std::fabs(static_cast<double>(n.z.raw) - az / la * 65536.0)});
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    // The arc tangent of cross length over dot product keeps its precision near 0 and 180 degrees,
    // where an arc cosine of the normalised dot product would lose it.
    const double degrees = std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), ax * bx + ay * by + az * bz) * 180.0 / std::numbers::pi;
    worstAngle = std::max(worstAngle, std::fabs(SimVector3::Angle(a, b).ToDouble() - degrees));
  }
  EXPECT_LE(worstUnit, 1.0);
  EXPECT_LE(worstAngle, 1.0 / 1024);
}

// The root-free length test answers as the root does: at perfect squares, one raw either side of
// them, for negative limits, at the saturated length, on both sides of 2^31 (where the parts and
// the limit leave 64-bit words) and over random vectors of every width.
TEST(SimVector3, MagnitudeExceedsAgreesWithMagnitude) {
  constexpr SimFixed max = SimFixed::kMax;
  constexpr std::int64_t k62 = std::int64_t{1} << 62;
  constexpr std::int64_t k31 = std::int64_t{1} << 31;
  // Magnitude rounds down, so a length exceeds a limit of zero or more only when the squares reach
  // (limit + 1)^2. Raw3(3, 4, 1) sums to 26, a true length of about 5.1, but its magnitude is 5
  // and must not exceed 5, as 26 is below 36. A negative limit is exceeded even by the zero
  // vector. Saturated lengths equal the maximum, so they do not exceed it, though they do exceed
  // one raw less.
  const std::vector<std::pair<SimVector3, SimFixed>> edges = {
      {V(3, 4, 0), R(5 * 65536)},          {V(3, 4, 0), R(5 * 65536 - 1)},      {Raw3(3, 4, 0), R(4)},
      {Raw3(3, 4, 0), R(5)},               {Raw3(3, 4, 1), R(5)},               {SimVector3::kZero, R(0)},
      {SimVector3::kZero, R(-1)},          {Raw3(1, 0, 0), R(0)},               {SimVector3{max, max, max}, max},
      {SimVector3{max, max, max}, R(INT64_MAX - 1)}, {SimVector3{R(INT64_MIN), {}, {}}, max},
      {Raw3(k62, k62, k62), R(INT64_MAX - 1)}, {Raw3(k62 - 1, 1, 1), R(k62 + 1)}, {Raw3(3, 4, 0), R(k31)},
      {Raw3(k31 - 1, k31 - 1, k31 - 1), R(k31 - 1)}, {Raw3(k31 - 1, 1 - k31, k31 - 1), R(k31 - 2)},
      {Raw3(k31, 0, 0), R(k31 - 1)},       {Raw3(k31 - 1, 0, 0), R(k31 - 1)},   {Raw3(k31 - 1, 0, 0), R(k31 - 2)},
      {Raw3(0, 0, 1 - k31), R(k31)},       {Raw3(-(k31 - 1), 0, 0), R(-1)},
      // Both ends of the 64-bit range, and squares that would reach 2^64.
      {Raw3(-k31, 0, 0), R(k31 - 1)},      {Raw3(-k31, 0, 0), R(k31 - 2)},      {Raw3(-k31, -k31, -k31), R(k31 - 1)},
      {Raw3(k31 - 1, k31 - 1, -k31), R(k31 - 1)}, {Raw3(k31 * 2, 0, 0), R(0)},  {Raw3(0, -k31 * 2, 0), R(k31 - 1)},
      {Raw3(k31 - 1, k31 - 1, k31 - 1), R(k31 * 2)},
  };
  for (const auto& [v, limit] : edges) {
    EXPECT_EQ(v.MagnitudeExceeds(limit), v.Magnitude() > limit) << v.x.raw << " " << limit.raw;
  }
  std::mt19937_64 widths(20261228);
  const auto any = [&] {  // raws of every bit width, either sign
    // The last shift by one clears the top bit, so the value fits the signed type and can be
    // negated. INT64_MIN therefore never comes from here; only the edge table supplies it.
    const auto magnitude = static_cast<std::int64_t>(widths() >> (widths() % 64) >> 1);
    return widths() % 2 == 0 ? magnitude : -magnitude;
  };
  for (int i = 0; i < 100000; ++i) {
    const SimVector3 v = Raw3(any(), any(), any());
    const SimFixed length = v.Magnitude();
    // One raw below, at and above the length is where an off-by-one in the squared comparison
    // shows. The unrelated limit covers pairs of very different widths.
    for (const SimFixed limit : {R(any()), length - R(1), length, length + R(1)}) {
      ASSERT_EQ(v.MagnitudeExceeds(limit), length > limit) << v.x.raw << " " << v.y.raw << " " << v.z.raw << " over " << limit.raw;
    }
  }
  std::mt19937_64 rng(5);
  // Parts stay within 2^26 raws (1024 units), so a difference is at most 2^27 and these distances
  // stay well below the 2^31 boundary.
  std::uniform_int_distribution<std::int64_t> component(-(std::int64_t{1} << 26), std::int64_t{1} << 26);
  for (int i = 0; i < 20000; ++i) {
    const SimVector3 a = Raw3(component(rng), component(rng), component(rng));
    const SimVector3 b = Raw3(component(rng), component(rng), component(rng));
    const SimFixed length = SimVector3::Distance(a, b);
    for (const SimFixed limit : {length - R(1), length, length + R(1), R(component(rng))}) {
      EXPECT_EQ(SimVector3::DistanceExceeds(a, b, limit), length > limit);
    }
    const SimVector2 flat{a.x, a.y};
    // A length never exceeds itself but does exceed itself less one raw, which pins the flat
    // vector's test from both sides without a separate reference.
    EXPECT_FALSE(flat.MagnitudeExceeds(flat.Magnitude()));
    EXPECT_TRUE(flat.MagnitudeExceeds(flat.Magnitude() - R(1)));
  }
}

// The plain 128-bit forms that the 64-bit paths for parts below 2^31 must match bit for bit.
struct WideForms {
  std::int64_t magnitude;
  std::int64_t sqrMagnitude;
};
// Even three parts of INT64_MIN fit: the squares sum to 3 * 2^126, below 2^128, and the root,
// about 1.73 * 2^63, is below 2^64. The absolute value is taken unsigned because 2^63 has no
// signed 64-bit form.
WideForms WideLength(const std::array<std::int64_t, 3>& raws) {
  detail::Uint128 sum = 0;
  for (const std::int64_t c : raws) {
    sum += static_cast<detail::Uint128>(detail::UnsignedAbs(c)) * detail::UnsignedAbs(c);
  }
  const std::uint64_t root = reference::Isqrt(sum);
  // The two results treat overflow differently: the length saturates at INT64_MAX, while the
  // squared length keeps its low 64 bits. The root is already in raws, but the sum carries 32
  // fraction bits and needs the division by 65536 to return to 16.
  return {root > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(root),
          detail::Wrap64(static_cast<detail::Int128>(sum / 65536))};
}
SimVector3 WideMoveTowards(const SimVector3& current, const SimVector3& target, SimFixed maxDelta) {
  const SimVector3 d = target - current;
  const std::int64_t distance = WideLength(d.Raws()).magnitude;
  // Returning the target itself makes arrival exact, free of rounding in the step. The zero test
  // is needed as well: with a negative step a distance of zero is still greater than maxDelta, and
  // the division below would be by zero.
  if (distance <= maxDelta.raw || distance == 0) {
    return target;
  }
  // Multiplying before dividing keeps the full precision, and the product, at most 2^126 in size,
  // fits 128 bits. The division truncates toward zero, so a step falls short rather than
  // overshooting.
  const auto step = [&](SimFixed c) { return R(detail::Wrap64(static_cast<detail::Int128>(c.raw) * maxDelta.raw / distance)); };
  return current + SimVector3{step(d.x), step(d.y), step(d.z)};
}

// Lengths, squared lengths and steps toward a target agree with the 128-bit forms on both sides of
// 2^31 (where the parts leave 64-bit words), at the saturated length, for steps on both sides of
// 2^32 and over random vectors of every width.
TEST(SimVector3, LengthsAndStepsMatchTheWideForms) {
  constexpr std::int64_t k31 = std::int64_t{1} << 31;
  constexpr std::int64_t k32 = std::int64_t{1} << 32;
  const std::vector<SimVector3> edges = {
      SimVector3::kZero,           Raw3(1, 0, 0),           Raw3(-1, -1, -1),          Raw3(k31 - 1, k31 - 1, k31 - 1),
      Raw3(-k31, -k31, -k31),      Raw3(k31, 0, 0),         Raw3(0, -k31 - 1, 0),      Raw3(k31 - 1, 1 - k31, -k31),
      Raw3(INT64_MAX, INT64_MAX, 0), Raw3(INT64_MIN, 0, 0), Raw3(INT64_MIN, INT64_MIN, INT64_MIN), Raw3(255, 0, k31 - 1),
  };
  // Zero and negative steps belong here too: a negative maxDelta moves away from the target, and
  // its size must cross 2^32 on that side as well.
  const std::vector<SimFixed> steps = {R(0), R(1), R(-1), R(k31 - 1), R(k32 - 1), R(k32), R(1 - k32), R(-k32), R(INT64_MIN)};
  // An ASSERT inside this lambda returns from the lambda only, so the loops go on to the next
  // vector after a failure.
  const auto expectSame = [&](const SimVector3& v, SimFixed maxDelta) {
    const WideForms wide = WideLength(v.Raws());
    ASSERT_EQ(v.Magnitude().raw, wide.magnitude) << v.x.raw << " " << v.y.raw << " " << v.z.raw;
    ASSERT_EQ(v.SqrMagnitude().raw, wide.sqrMagnitude) << v.x.raw << " " << v.y.raw << " " << v.z.raw;
    // Dropping y gives the flat vector its own pair of parts; the reference takes the same pair
    // with a zero third part, which adds nothing to the sum.
    const SimVector2 flat{v.x, v.z};
    ASSERT_EQ(flat.Magnitude().raw, WideLength({v.x.raw, v.z.raw, 0}).magnitude) << v.x.raw << " " << v.z.raw;
    ASSERT_EQ(flat.SqrMagnitude().raw, WideLength({v.x.raw, v.z.raw, 0}).sqrMagnitude) << v.x.raw << " " << v.z.raw;
    const SimVector3 from = Raw3(v.y.raw / 2, -v.z.raw / 2, v.x.raw / 2);
    const SimVector3 to = from + Raw3(v.x.raw / 2, v.y.raw / 2, v.z.raw / 2);
    ASSERT_EQ(SimVector3::MoveTowards(from, to, maxDelta), WideMoveTowards(from, to, maxDelta))
        << v.x.raw << " " << v.y.raw << " " << v.z.raw << " by " << maxDelta.raw;
  };
  for (const SimVector3& v : edges) {
    for (const SimFixed maxDelta : steps) {
      expectSame(v, maxDelta);
    }
  }
  std::mt19937_64 widths(20261229);
  const auto any = [&] {  // raws of every bit width, either sign
    const auto magnitude = static_cast<std::int64_t>(widths() >> (widths() % 64) >> 1);
    return widths() % 2 == 0 ? magnitude : -magnitude;
  };
  for (int i = 0; i < 100000; ++i) {
    expectSame(Raw3(any(), any(), any()), R(any()));
  }
}

TEST(SimVector2, RawTable) {
  const SimVector2 v{I(3), I(4)};
  EXPECT_EQ(v.Normalized(), (SimVector2{R(39322), R(52429)}));
  EXPECT_EQ(SimVector2::kZero.Normalized(), SimVector2::kZero);
  // A single raw each way still gives a full-length direction: 65536 divided by the root of 2 is
  // 46340.95, rounded to 46341, with the signs kept.
  EXPECT_EQ((SimVector2{R(1), R(-1)}.Normalized()), (SimVector2{R(46341), R(-46341)}));
  EXPECT_EQ(v.Magnitude().raw, 5 * 65536);
  EXPECT_EQ(v.SqrMagnitude().raw, 25 * 65536);
  EXPECT_EQ(SimVector2::Dot(v, {I(-1), I(2)}).raw, 5 * 65536);
  EXPECT_EQ(v - v * I(2) + v / I(1), SimVector2::kZero);
}

}  // namespace
}  // namespace simfw
