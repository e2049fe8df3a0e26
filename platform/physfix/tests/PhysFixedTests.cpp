/*
 * Pins the fixed-point numbers, vectors and quaternions to exact raw values, rounding errors
 * included. A result that is merely close would still let two machines drift apart, so most checks
 * compare the 64-bit raw and allow no tolerance. The number tests feed tables of named cases to
 * one shared checker; the vector and quaternion tests build on those operations. A changed raw
 * here means that simulations no longer replay the same way.
 */
#include "platform/physfix/PhysFixed.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/physfix/PhysQuaternion.h"

namespace physfix {
namespace {

// The raw form has 32 fractional bits, so 1 is 2^32 and one raw step is about 2.3e-10.
constexpr std::int64_t kOne = PhysFixed::kOneRaw;

PhysFixed Raw(std::int64_t raw) { return PhysFixed::FromRaw(raw); }
PhysFixed Int(std::int64_t n) { return PhysFixed::FromInt(n); }
PhysVector3 Vec(std::int64_t x, std::int64_t y, std::int64_t z) { return {Int(x), Int(y), Int(z)}; }

// Holds the computation as a function, so it runs inside the checker, where a mismatch is reported
// under the case's name.
struct RawCase {
  const char* name;
  std::function<PhysFixed()> compute;
  std::int64_t expected;
};

// Compares raws and not decimals, so an error in the last bit shows. EXPECT lets the remaining
// cases run after a failure.
void ExpectRaws(const std::vector<RawCase>& cases) {
  for (const RawCase& c : cases) {
    EXPECT_EQ(c.compute().raw, c.expected) << c.name;
  }
}

// Covers the edges as well as plain sums. Products and quotients are cut toward zero: 2^32 / 3 =
// 1431655765.33 becomes 1431655765. Overflow wraps: 65536 * 32768 is 2^31, whose raw 2^63 turns
// into the minimum. Division by zero saturates by the sign of the dividend, and 0 / 0 gives 0.
TEST(PhysFixed, ArithmeticRaws) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  ExpectRaws({
      {"FromInt 3", [] { return Int(3); }, 3 * kOne},
      {"FromInt drops the upper 32 bits", [] { return Int((std::int64_t{1} << 32) + 1); }, kOne},
      {"FromFloat 1.5", [] { return PhysFixed::FromFloat(1.5f); }, 6442450944},
      {"FromFloat 0.13 (the float just below)", [] { return PhysFixed::FromFloat(0.13f); }, 558345728},
      {"FromFloat truncates toward zero", [] { return PhysFixed::FromDouble(-1e-10); }, 0},
      {"FromFloat NaN", [nan] { return PhysFixed::FromFloat(nan); }, 0},
      {"FromFloat inf saturates", [inf] { return PhysFixed::FromFloat(inf); }, INT64_MAX},
      {"FromFloat -inf saturates", [inf] { return PhysFixed::FromFloat(-inf); }, INT64_MIN},
      {"FromRatio 1/3", [] { return PhysFixed::FromRatio(1, 3); }, 1431655765},
      {"max + epsilon wraps", [] { return PhysFixed::kMax + PhysFixed::kEpsilon; }, INT64_MIN},
      {"-min wraps", [] { return -PhysFixed::kMin; }, INT64_MIN},
      {"1.5 * 2.5", [] { return PhysFixed::FromRatio(3, 2) * PhysFixed::FromRatio(5, 2); }, 15 * kOne / 4},
      {"-epsilon * 0.5 toward zero", [] { return Raw(-1) * PhysFixed::kHalf; }, 0},
      {"3 raw * 0.5 toward zero", [] { return Raw(3) * PhysFixed::kHalf; }, 1},
      {"product wraps to 64 bits", [] { return Int(1 << 16) * Int(1 << 15); }, INT64_MIN},
      {"-1 / 3 toward zero", [] { return Int(-1) / Int(3); }, -1431655765},
      {"1 / 0 saturates", [] { return Int(1) / PhysFixed::kZero; }, INT64_MAX},
      {"-1 / 0 saturates", [] { return Int(-1) / PhysFixed::kZero; }, INT64_MIN},
      {"0 / 0", [] { return PhysFixed::kZero / PhysFixed::kZero; }, 0},
      {"min / -epsilon wraps", [] { return PhysFixed::kMin / Raw(-1); }, 0},
      {"7 / 2 (integer)", [] { return Int(7) / std::int64_t{2}; }, 7 * kOne / 2},
      {"1 / 0 (integer) saturates", [] { return Int(1) / std::int64_t{0}; }, INT64_MAX},
      {"Sqrt 2", [] { return PhysFixed::Sqrt(Int(2)); }, 6074000999},
      {"Sqrt 0.25", [] { return PhysFixed::Sqrt(PhysFixed::FromRatio(1, 4)); }, kOne / 2},
      {"Sqrt -1", [] { return PhysFixed::Sqrt(Int(-1)); }, 0},
      {"Abs min wraps", [] { return PhysFixed::Abs(PhysFixed::kMin); }, INT64_MIN},
      {"Clamp", [] { return PhysFixed::Clamp(Int(5), Int(-1), Int(2)); }, 2 * kOne},
  });
  EXPECT_EQ(Int(-3).FloorToInt(), -3);
  // Floor goes down where multiplication cuts toward zero, so the smallest negative number gives
  // -1 and not 0.
  EXPECT_EQ(Raw(-1).FloorToInt(), -1);
}

// Pinned raws: the same on every compiler, optimisation level and sanitizer build.
TEST(PhysFixed, TrigonometryRaws) {
  // The small errors are part of the contract. Sine of 30 degrees is 3 raws below one half
  // (2147483648), and cosine of 60 is 4 above it, so the two are not interchangeable. Atan2Degrees
  // takes raws, y first.
  ExpectRaws({
      {"SinDegrees 90", [] { return PhysFixed::SinDegrees(Int(90)); }, kOne},
      {"SinDegrees 30", [] { return PhysFixed::SinDegrees(Int(30)); }, 2147483645},
      {"SinDegrees -30", [] { return PhysFixed::SinDegrees(Int(-30)); }, -2147483645},
      {"SinDegrees 180", [] { return PhysFixed::SinDegrees(Int(180)); }, 0},
      {"SinDegrees 3690 (10 turns + 90)", [] { return PhysFixed::SinDegrees(Int(3690)); }, kOne},
      {"CosDegrees 60", [] { return PhysFixed::CosDegrees(Int(60)); }, 2147483652},
      {"CosDegrees 180", [] { return PhysFixed::CosDegrees(Int(180)); }, -kOne},
      {"Sin pi / 6", [] { return PhysFixed::Sin(PhysFixed::kPi / std::int64_t{6}); }, 2147483645},
      {"Cos pi", [] { return PhysFixed::Cos(PhysFixed::kPi); }, -kOne},
      {"Atan2Degrees (1, 1)", [] { return PhysFixed::Atan2Degrees(kOne, kOne); }, 45 * kOne},
      {"Atan2Degrees (1, -1)", [] { return PhysFixed::Atan2Degrees(kOne, -kOne); }, 135 * kOne + 1},
      {"Atan2Degrees (0, -1)", [] { return PhysFixed::Atan2Degrees(0, -kOne); }, 180 * kOne + 2},
      {"Angle right, forward", [] { return PhysVector3::Angle(PhysVector3::kRight, PhysVector3::kForward); }, 90 * kOne + 1},
      {"Angle (1, 1, 0), right", [] { return PhysVector3::Angle(Vec(1, 1, 0), PhysVector3::kRight); }, 45 * kOne},
  });
}

TEST(PhysFixed, TextAndFloats) {
  EXPECT_EQ(PhysFixed::kHalf.ToString(), "0.5");
  EXPECT_EQ(Int(3).ToString(), "3");
  EXPECT_EQ(Int(-2).ToString(), "-2");
  // Near 1.5 a float moves in steps of 2^-23, which 32 fractional bits hold exactly, so converting
  // back returns the same float.
  const PhysFixed f = PhysFixed::FromFloat(1.51111f);
  EXPECT_EQ(f.ToString(), "1.51110994815826");
  EXPECT_EQ(f.AsFloat(), 1.51111f);
  EXPECT_EQ(PhysFixed::FromRaw(f.raw), f);
}

// These inputs have exact or exactly cut results, so plain equality works: 4 - 10 + 18 = 12, and
// the 3-4-5 triangle gives length 5. Zero vectors must not divide by their length: normalising one
// returns zero, and an angle to one is zero.
TEST(PhysVector3, ExactProducts) {
  EXPECT_EQ(PhysVector3::Dot(Vec(1, 2, 3), Vec(4, -5, 6)), Int(12));
  EXPECT_EQ(PhysVector3::Cross(PhysVector3::kRight, PhysVector3::kUp), PhysVector3::kForward);
  EXPECT_EQ(Vec(3, 4, 0).Magnitude(), Int(5));
  EXPECT_EQ(Vec(3, 4, 0).Normalized(), (PhysVector3{PhysFixed::FromRatio(3, 5), PhysFixed::FromRatio(4, 5), PhysFixed::kZero}));
  EXPECT_EQ(PhysVector3::kZero.Normalized(), PhysVector3::kZero);
  EXPECT_EQ(PhysVector3::Distance(Vec(1, 1, 1), Vec(1, 4, 5)), Int(5));
  EXPECT_EQ(PhysVector3::Angle(PhysVector3::kZero, PhysVector3::kUp), PhysFixed::kZero);
}

TEST(PhysQuaternion, RotationRaws) {
  const PhysQuaternion quarterY = PhysQuaternion::Euler(Int(0), Int(90), Int(0));
  const PhysVector3 turned = quarterY * PhysVector3::kForward;
  // A quarter turn about Y takes forward to right, with x one raw above 1; rotated vectors can
  // therefore come out slightly longer than they went in.
  EXPECT_EQ(turned.x.raw, kOne + 1);
  EXPECT_EQ(turned.y.raw, 0);
  EXPECT_EQ(turned.z.raw, 0);
  const PhysVector3 euler = PhysQuaternion::Euler(Int(30), Int(45), Int(60)).EulerAngles();
  EXPECT_EQ(euler.x.raw, 128849018106);  // 30 - 1.8e-7
  EXPECT_EQ(euler.y.raw, 193273527975);  // 45 - 8e-8
  EXPECT_EQ(euler.z.raw, 257698037196);  // 60 - 1.3e-7
  const PhysVector3 negative = PhysQuaternion::Euler(Int(0), Int(-90), Int(0)).EulerAngles();
  // The angle -90 comes back as its positive equivalent 270, less 5 raws, so a caller must not
  // expect the sign it put in.
  EXPECT_EQ(negative.y.raw, 270 * kOne - 5);
  // An axis without direction, like the zero quaternion in the next check, falls back to no
  // rotation.
  EXPECT_EQ(PhysQuaternion::AngleAxis(Int(90), PhysVector3::kZero), PhysQuaternion::Identity());
  EXPECT_EQ((PhysQuaternion{PhysFixed::kZero, PhysFixed::kZero, PhysFixed::kZero, PhysFixed::kZero}).Normalized(), PhysQuaternion::Identity());
  const PhysQuaternion q = PhysQuaternion::AngleAxis(Int(40), Vec(1, 2, 3));
  const PhysQuaternion none = q * PhysQuaternion::Inverse(q);
  EXPECT_EQ(none.x.raw, 0);
  // Multiplying by the inverse lands 2 raws short of identity, so comparing such a product with
  // Identity() for equality would fail.
  EXPECT_EQ(none.w.raw, kOne - 2);
}

}  // namespace
}  // namespace physfix
