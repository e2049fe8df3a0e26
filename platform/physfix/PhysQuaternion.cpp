/*
 * Builds rotations from angles, restores unit length and reads Euler angles back. Euler composes
 * three AngleAxis turns; EulerAngles reverses that order by reading rotation matrix entries, and
 * its formulas assume a unit quaternion, so drifted values should pass through Normalized first.
 * Wide intermediates hold products of raws exactly, with 64 fraction bits, until a root or angle
 * is taken.
 */
#include "platform/physfix/PhysQuaternion.h"

namespace physfix {
namespace {

// Degrees in (-180, 180] -> [0, 360).
PhysFixed WrapDegrees(PhysFixed degrees) noexcept { return degrees.raw < 0 ? degrees + PhysFixed::FromInt(360) : degrees; }

wide::Int128 Clamp128(wide::Int128 v, wide::Int128 low, wide::Int128 high) noexcept { return v < low ? low : (v > high ? high : v); }

}  // namespace

PhysQuaternion PhysQuaternion::AngleAxis(PhysFixed degrees, const PhysVector3& axis) noexcept {
  const PhysVector3 n = axis.Normalized();
  if (n == PhysVector3::kZero) {
    return Identity();
  }
  const PhysFixed half = degrees / 2;
  const PhysFixed s = PhysFixed::SinDegrees(half);
  return {n.x * s, n.y * s, n.z * s, PhysFixed::CosDegrees(half)};
}

PhysQuaternion PhysQuaternion::Euler(PhysFixed xDegrees, PhysFixed yDegrees, PhysFixed zDegrees) noexcept {
  return AngleAxis(yDegrees, PhysVector3::kUp) * AngleAxis(xDegrees, PhysVector3::kRight) * AngleAxis(zDegrees, PhysVector3::kForward);
}

PhysQuaternion PhysQuaternion::Normalized() const noexcept {
  const auto square = [](PhysFixed c) { return static_cast<wide::Uint128>(wide::UnsignedAbs(c.raw)) * wide::UnsignedAbs(c.raw); };
  // Summing exact squares keeps tiny components: a raw of 2^10 squared by PhysFixed would truncate
  // to 0, and the length with it.
  const PhysFixed length = PhysFixed::SqrtOfWide(square(x) + square(y) + square(z) + square(w));
  if (length.raw == 0) {
    return Identity();
  }
  return {x / length, y / length, z / length, w / length};
}

PhysVector3 PhysQuaternion::EulerAngles() const noexcept {
  // Entries of the rotation matrix R = Ry * Rx * Rz, times 2^64 (exact sums of raw products).
  const auto p = [](PhysFixed a, PhysFixed b) { return static_cast<wide::Int128>(a.raw) * b.raw; };
  const wide::Int128 one = wide::Int128{1} << 64;
  // Truncation can push the sine slightly past 1; without the clamp, the unsigned subtraction
  // under the root below would wrap.
  const std::int64_t sinX = static_cast<std::int64_t>(
      Clamp128(2 * (p(w, x) - p(y, z)) >> PhysFixed::kFractionBits, -PhysFixed::kOneRaw, PhysFixed::kOneRaw));  // -m(1, 2)
  const std::uint64_t sinMagnitude = wide::UnsignedAbs(sinX);
  // The root is never negative, so X comes out within -90 to 90 degrees before wrapping; a sine of
  // -0.5 gives about -30, returned as 330.
  const auto cosX = static_cast<wide::Int128>(wide::Isqrt(static_cast<wide::Uint128>(one) - static_cast<wide::Uint128>(sinMagnitude) * sinMagnitude));
  const PhysFixed ex = PhysFixed::Atan2Degrees(sinX, cosX);
  // Near straight up or down, Y and Z turn about the same axis: put it all in Y.
  constexpr std::uint64_t kGimbal = PhysFixed::kOneRaw - PhysFixed::kOneRaw / 100000;  // |sin x| >= 0.99999
  if (sinMagnitude >= kGimbal) {
    // Cos x is almost zero here (beyond about 89.7 degrees), so the entries used below nearly
    // vanish; these two do not depend on it once Z is taken as 0.
    const PhysFixed ey = PhysFixed::Atan2Degrees(-2 * (p(x, z) - p(w, y)), one - 2 * (p(y, y) + p(z, z)));
    return {WrapDegrees(ex), WrapDegrees(ey), PhysFixed::kZero};
  }
  // Both arguments carry the same positive factor cos x, which cancels in the angle without
  // changing its quadrant.
  const PhysFixed ey = PhysFixed::Atan2Degrees(2 * (p(x, z) + p(w, y)), one - 2 * (p(x, x) + p(y, y)));
  const PhysFixed ez = PhysFixed::Atan2Degrees(2 * (p(x, y) + p(w, z)), one - 2 * (p(x, x) + p(z, z)));
  return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

}  // namespace physfix
