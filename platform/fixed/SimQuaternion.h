#pragma once
// SimQuaternion: a rotation (x, y, z, w) of SimFixed; identity is (0, 0, 0, 1). Angles are
// degrees. The rotations built here (Euler, AngleAxis, LookRotation, Lerp, Slerp) are unit length
// to within a few raws; products truncate toward zero like SimFixed multiplication. Conventions:
// Y up, Z forward, X right; Euler applies Z, then X, then Y. Trivially copyable, no padding.

#include <array>
#include <type_traits>
#include <utility>

#include "platform/fixed/SimVector3.h"

namespace simfw {

struct SimQuaternion {
  SimFixed x;
  SimFixed y;
  SimFixed z;
  SimFixed w;

  static const SimQuaternion kIdentity;

  constexpr bool operator==(const SimQuaternion&) const noexcept = default;

  [[nodiscard]] friend constexpr SimQuaternion operator*(const SimQuaternion& a, const SimQuaternion& b) noexcept {
    const auto q = ProductQ32(a, b);
    return {Truncate(q[0]), Truncate(q[1]), Truncate(q[2]), Truncate(q[3])};
  }
  // Rotates v by q (q unit length).
  [[nodiscard]] friend constexpr SimVector3 operator*(const SimQuaternion& q, const SimVector3& v) noexcept {
    using detail::Int128;
    if (q == kIdentity || v == SimVector3::kZero) {
      return v;  // the same result, without the wide products
    }
    // Parts of a near-unit rotation (at most 2^17) and a vector below 2^24: every term stays below
    // 2^61, so 64-bit words hold them exactly.
    const std::uint64_t rotationParts = detail::UnsignedAbs(q.x.raw) | detail::UnsignedAbs(q.y.raw) |
                                        detail::UnsignedAbs(q.z.raw) | detail::UnsignedAbs(q.w.raw);
    const std::uint64_t vectorParts = detail::UnsignedAbs(v.x.raw) | detail::UnsignedAbs(v.y.raw) | detail::UnsignedAbs(v.z.raw);
    if (rotationParts <= (std::uint64_t{1} << 17) && vectorParts < (std::uint64_t{1} << 24)) {
      return Rotated<std::int64_t>(q, v);
    }
    return Rotated<Int128>(q, v);
  }

  [[nodiscard]] static constexpr SimFixed Dot(const SimQuaternion& a, const SimQuaternion& b) noexcept {
    return Truncate(DotQ32(a, b));
  }
  [[nodiscard]] constexpr SimQuaternion Normalized() const noexcept {
    if (x == SimFixed::kZero && z == SimFixed::kZero) {
      // A turn about Y (every level facing and a blend of two): zero parts add nothing to the length
      // and stay zero, so the pair's inline normalise gives the same bits.
      const auto n = detail::NormalizeRawInline(std::array<std::int64_t, 2>{y.raw, w.raw});
      return {SimFixed::kZero, SimFixed{n[0]}, SimFixed::kZero, SimFixed{n[1]}};
    }
    const auto n = detail::NormalizeRaw(std::array<std::int64_t, 4>{x.raw, y.raw, z.raw, w.raw});
    return {SimFixed{n[0]}, SimFixed{n[1]}, SimFixed{n[2]}, SimFixed{n[3]}};
  }
  // The conjugate: the inverse of a unit rotation.
  [[nodiscard]] constexpr SimQuaternion Inverse() const noexcept { return {-x, -y, -z, w}; }

  // Rotation by z degrees about Z, then x about X, then y about Y.
  [[nodiscard]] static constexpr SimQuaternion Euler(SimFixed xDegrees, SimFixed yDegrees, SimFixed zDegrees) noexcept {
    using detail::Int128;
    const auto [sx, cx] = HalfAngle(xDegrees);
    const auto [sy, cy] = HalfAngle(yDegrees);
    const auto [sz, cz] = HalfAngle(zDegrees);
    const auto round = [](Int128 q96) { return SimFixed{detail::Wrap64(detail::RoundShift(q96, 80))}; };
    return {round(Int128{cy} * sx * cz + Int128{sy} * cx * sz), round(Int128{sy} * cx * cz - Int128{cy} * sx * sz),
            round(Int128{cy} * cx * sz - Int128{sy} * sx * cz), round(Int128{cy} * cx * cz + Int128{sy} * sx * sz)};
  }
  [[nodiscard]] static constexpr SimQuaternion Euler(const SimVector3& degrees) noexcept {
    return Euler(degrees.x, degrees.y, degrees.z);
  }
  // Rotation by degrees about axis (any length); identity for a zero axis.
  [[nodiscard]] static constexpr SimQuaternion AngleAxis(SimFixed degrees, const SimVector3& axis) noexcept {
    if (axis == SimVector3::kZero) {
      return kIdentity;
    }
    const SimVector3 n = axis.Normalized();
    const auto [s, c] = HalfAngle(degrees);
    const auto part = [s = s](SimFixed a) { return SimFixed{detail::Wrap64(detail::RoundShift(detail::Int128{a.raw} * s, 32))}; };
    return {part(n.x), part(n.y), part(n.z), SimFixed::FromQ32(c)};
  }
  // Rotation whose forward (+Z) is along forward and whose up is as near to up as possible.
  // Zero forward gives identity; forward parallel to up gives the shortest turn of +Z onto forward.
  [[nodiscard]] static constexpr SimQuaternion LookRotation(const SimVector3& forward,
                                                            const SimVector3& up = SimVector3::kUp) noexcept {
    if (up == SimVector3::kUp && forward.y == SimFixed::kZero) {
      return LookLevel(forward.x.raw, forward.z.raw);
    }
    const SimVector3 f = forward.Normalized();
    if (f == SimVector3::kZero) {
      return kIdentity;
    }
    const SimVector3 r = SimVector3::Cross(up, f).Normalized();
    if (r == SimVector3::kZero) {
      if (f.z.raw < 0 && f.x == SimFixed::kZero && f.y == SimFixed::kZero) {
        return {SimFixed::kZero, SimFixed::kOne, SimFixed::kZero, SimFixed::kZero};  // half turn about Y
      }
      return SimQuaternion{-f.y, f.x, SimFixed::kZero, SimFixed::kOne + f.z}.Normalized();
    }
    return FromBasis(r, SimVector3::Cross(f, r), f);
  }

  // Angle between the rotations in degrees, [0, 180].
  [[nodiscard]] static constexpr SimFixed Angle(const SimQuaternion& a, const SimQuaternion& b) noexcept {
    const auto d = ProductQ32(a.Inverse(), b);
    const detail::Int128 sine = detail::Isqrt(static_cast<detail::Uint128>(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]));
    return SimFixed::DegreesFromQ40(2 * detail::Atan2Q40(sine, d[3] < 0 ? -d[3] : d[3]));
  }
  // Normalised blend along the shorter way; t clamped to [0, 1] (Lerp) or not (LerpUnclamped).
  [[nodiscard]] static constexpr SimQuaternion Lerp(const SimQuaternion& a, const SimQuaternion& b, SimFixed t) noexcept {
    return LerpUnclamped(a, b, SimFixed::Clamp01(t));
  }
  [[nodiscard]] static constexpr SimQuaternion LerpUnclamped(const SimQuaternion& a, const SimQuaternion& b,
                                                             SimFixed t) noexcept {
    const auto blend = [t](SimFixed from, SimFixed to) { return SimFixed::LerpUnclamped(from, to, t); };
    if (a.x == SimFixed::kZero && a.z == SimFixed::kZero && b.x == SimFixed::kZero && b.z == SimFixed::kZero) {
      // Two turns about Y (a role turning toward its stick): the zero parts blend to zero.
      using detail::Int128;
      const bool flip = Int128{a.y.raw} * b.y.raw + Int128{a.w.raw} * b.w.raw < 0;
      return SimQuaternion{SimFixed::kZero, blend(a.y, flip ? -b.y : b.y), SimFixed::kZero, blend(a.w, flip ? -b.w : b.w)}
          .Normalized();
    }
    const SimQuaternion target = DotQ32(a, b) < 0 ? Negated(b) : b;
    return SimQuaternion{blend(a.x, target.x), blend(a.y, target.y), blend(a.z, target.z), blend(a.w, target.w)}
        .Normalized();
  }
  // Spherical blend along the shorter way at constant angular speed, t clamped to [0, 1].
  [[nodiscard]] static constexpr SimQuaternion Slerp(const SimQuaternion& a, const SimQuaternion& b, SimFixed t) noexcept {
    t = SimFixed::Clamp01(t);
    const bool flip = DotQ32(a, b) < 0;
    const SimQuaternion target = flip ? Negated(b) : b;
    const SimFixed theta = SimFixed::Acos(SimFixed::Abs(Dot(a, b)));
    const SimFixed sine = SimFixed::Sin(theta);
    if (sine.raw < 64) {  // below about 0.06 degrees apart the linear blend is as exact
      return LerpUnclamped(a, target, t);
    }
    const SimFixed wa = SimFixed::Sin((SimFixed::kOne - t) * theta) / sine;
    const SimFixed wb = SimFixed::Sin(t * theta) / sine;
    const auto mix = [&](SimFixed from, SimFixed to) { return from * wa + to * wb; };
    return SimQuaternion{mix(a.x, target.x), mix(a.y, target.y), mix(a.z, target.z), mix(a.w, target.w)}.Normalized();
  }
  // Turns from toward to by at most maxDegrees (a negative step stays at from).
  [[nodiscard]] static constexpr SimQuaternion RotateTowards(const SimQuaternion& from, const SimQuaternion& to,
                                                             SimFixed maxDegrees) noexcept {
    const SimFixed angle = Angle(from, to);
    if (angle == SimFixed::kZero) {
      return to;
    }
    return Slerp(from, to, SimFixed::Min(SimFixed::kOne, maxDegrees / angle));
  }

 private:
  // v + w t + u x t with t = 2 (u x v), all with 48 fraction bits before the one rounding, in words
  // wide enough for every term.
  template <typename Word>
  [[nodiscard]] static constexpr SimVector3 Rotated(const SimQuaternion& q, const SimVector3& v) noexcept {
    const Word ux = q.x.raw, uy = q.y.raw, uz = q.z.raw, w = q.w.raw;
    const Word vx = v.x.raw, vy = v.y.raw, vz = v.z.raw;
    const Word tx = 2 * (uy * vz - uz * vy), ty = 2 * (uz * vx - ux * vz), tz = 2 * (ux * vy - uy * vx);
    const auto axis = [w](Word c, Word t, Word ut) {
      const Word q48 = c * (Word{1} << 32) + w * t + ut;
      if constexpr (std::is_same_v<Word, std::int64_t>) {
        return SimFixed{detail::RoundShiftNarrow(q48, 32)};
      } else {
        return SimFixed{detail::Wrap64(detail::RoundShift(q48, 32))};
      }
    };
    return {axis(vx, tx, uy * tz - uz * ty), axis(vy, ty, uz * tx - ux * tz), axis(vz, tz, ux * ty - uy * tx)};
  }
  [[nodiscard]] static constexpr SimFixed Truncate(detail::Int128 q32) noexcept {
    return SimFixed{detail::Wrap64(q32 / SimFixed::kOneRaw)};
  }
  [[nodiscard]] static constexpr SimQuaternion Negated(const SimQuaternion& q) noexcept { return {-q.x, -q.y, -q.z, -q.w}; }
  [[nodiscard]] static constexpr detail::Int128 DotQ32(const SimQuaternion& a, const SimQuaternion& b) noexcept {
    using detail::Int128;
    return Int128{a.x.raw} * b.x.raw + Int128{a.y.raw} * b.y.raw + Int128{a.z.raw} * b.z.raw + Int128{a.w.raw} * b.w.raw;
  }
  // Hamilton product with 32 fraction bits, exact.
  [[nodiscard]] static constexpr std::array<detail::Int128, 4> ProductQ32(const SimQuaternion& a,
                                                                          const SimQuaternion& b) noexcept {
    using detail::Int128;
    const Int128 ax = a.x.raw, ay = a.y.raw, az = a.z.raw, aw = a.w.raw;
    return {aw * b.x.raw + ax * b.w.raw + ay * b.z.raw - az * b.y.raw, aw * b.y.raw - ax * b.z.raw + ay * b.w.raw + az * b.x.raw,
            aw * b.z.raw + ax * b.y.raw - ay * b.x.raw + az * b.w.raw, aw * b.w.raw - ax * b.x.raw - ay * b.y.raw - az * b.z.raw};
  }
  // (sin, cos) of half the angle, 32 fraction bits.
  [[nodiscard]] static constexpr std::pair<std::int64_t, std::int64_t> HalfAngle(SimFixed degrees) noexcept {
    const std::uint32_t phase = detail::PhaseOfDegrees(detail::UnsignedAbs(degrees.raw), 720);
    const std::int64_t s = detail::SinPhase(phase);
    return {degrees.raw < 0 ? -s : s, detail::SinPhase(detail::CosPhase(phase))};
  }
  // 2 * sqrt(1 + a diagonal combination) of a basis with 32 fraction bits, and a part over it. The
  // basis is of unit vectors (parts at most 2^17), so a combination stays below 2^19, the root below
  // 2^35 and a part's scaled numerator below 2^51: 64-bit words hold the rounding divisions. The
  // largest of the four combinations, the one taken, is at least one (the four sum to four), so one
  // plus it lies in [2^16, 2^19), within the inline root's range.
  [[nodiscard]] static constexpr std::int64_t TwiceRoot(std::int64_t q16) noexcept {
    return 2 * static_cast<std::int64_t>(detail::IsqrtTimes2To48(static_cast<std::uint64_t>(q16)));
  }
  [[nodiscard]] static constexpr SimFixed Over(std::int64_t q16, std::int64_t s) noexcept {
    const std::uint64_t magnitude = (detail::UnsignedAbs(q16) << 32) + static_cast<std::uint64_t>(s / 2);
    const auto quotient = static_cast<std::int64_t>(magnitude / static_cast<std::uint64_t>(s));
    return SimFixed{q16 >= 0 ? quotient : -quotient};
  }
  [[nodiscard]] static constexpr SimFixed Quarter(std::int64_t s) noexcept {
    return SimFixed{(s + (std::int64_t{1} << 17)) >> 18};
  }
  // Which diagonal combination of a basis gives the root: the trace's while it is positive, else the
  // largest diagonal's. One root then serves every case.
  enum class Largest { kTrace, kX, kY, kZ };
  struct Diagonal {
    Largest largest;
    std::int64_t s;  // TwiceRoot of one plus the combination
  };
  [[nodiscard]] static constexpr Diagonal LargestDiagonal(std::int64_t m00, std::int64_t m11, std::int64_t m22) noexcept {
    Largest largest = Largest::kZ;
    std::int64_t combination = m22 - m00 - m11;
    if (m00 + m11 + m22 > 0) {
      largest = Largest::kTrace;
      combination = m00 + m11 + m22;
    } else if (m00 > m11 && m00 > m22) {
      largest = Largest::kX;
      combination = m00 - m11 - m22;
    } else if (m11 > m22) {
      largest = Largest::kY;
      combination = m11 - m00 - m22;
    }
    return {largest, TwiceRoot(SimFixed::kOneRaw + combination)};
  }
  // LookRotation of a level forward (x, 0, z) about world up, step for step, without the terms that
  // are zero there: f = (f0, 0, f1), right = Cross(up, f) = (f1, 0, -f0) exactly, normalised to
  // (g0, 0, g1), and up' = (0, uy, 0). The basis then gives two non-zero parts, which the final
  // normalise treats as a pair. Past the first normalise every part is near unit: their products
  // fit 64-bit words and their normalises take the near-unit steps.
  [[nodiscard]] static constexpr SimQuaternion LookLevel(std::int64_t x, std::int64_t z) noexcept {
    using Pair = std::array<std::int64_t, 2>;
    const Pair f = detail::NormalizeRawInline(Pair{x, z});
    if (f[0] == 0 && f[1] == 0) {
      return kIdentity;
    }
    // f is a unit vector's parts rounded: its squares sum to within |f0| + |f1| + 1/2 < 2^17 of one,
    // so its turn takes the near-unit steps without the test.
    const Pair turned{f[1], -f[0]};
    const Pair g = detail::NearUnitParts(turned, detail::NarrowSumOfSquares(turned));
    // g is f turned, so each product pairs parts of one sign: the sum is not negative and the shift
    // truncates as the division does.
    const auto uy = static_cast<std::int64_t>(static_cast<std::uint64_t>(f[1] * g[0] - f[0] * g[1]) >> 16);
    // The trace's and the y case give parts (y, w), the x and z cases (x, z); the x and y cases put the
    // quarter root first.
    const auto [largest, s] = LargestDiagonal(g[0], uy, f[1]);
    const bool yw = largest == Largest::kTrace || largest == Largest::kY;
    const std::int64_t over = Over(yw ? f[0] - g[1] : f[0] + g[1], s).raw;
    const std::int64_t quarter = Quarter(s).raw;
    const bool quarterFirst = largest == Largest::kX || largest == Largest::kY;
    const Pair n = detail::NormalizeNearUnit(quarterFirst ? Pair{quarter, over} : Pair{over, quarter});
    const SimFixed a{n[0]}, b{n[1]};
    return yw ? SimQuaternion{SimFixed::kZero, a, SimFixed::kZero, b} : SimQuaternion{a, SimFixed::kZero, b, SimFixed::kZero};
  }
  // Rotation whose columns are the orthonormal right, up and forward axes.
  [[nodiscard]] static constexpr SimQuaternion FromBasis(const SimVector3& r, const SimVector3& u, const SimVector3& f) noexcept {
    const auto [largest, s] = LargestDiagonal(r.x.raw, u.y.raw, f.z.raw);
    SimQuaternion q{};
    switch (largest) {
      case Largest::kTrace:
        q = {Over(u.z.raw - f.y.raw, s), Over(f.x.raw - r.z.raw, s), Over(r.y.raw - u.x.raw, s), Quarter(s)};
        break;
      case Largest::kX:
        q = {Quarter(s), Over(u.x.raw + r.y.raw, s), Over(f.x.raw + r.z.raw, s), Over(u.z.raw - f.y.raw, s)};
        break;
      case Largest::kY:
        q = {Over(u.x.raw + r.y.raw, s), Quarter(s), Over(f.y.raw + u.z.raw, s), Over(f.x.raw - r.z.raw, s)};
        break;
      case Largest::kZ:
        q = {Over(f.x.raw + r.z.raw, s), Over(f.y.raw + u.z.raw, s), Quarter(s), Over(r.y.raw - u.x.raw, s)};
        break;
    }
    return q.Normalized();
  }
};

inline constexpr SimQuaternion SimQuaternion::kIdentity{SimFixed::kZero, SimFixed::kZero, SimFixed::kZero, SimFixed::kOne};

}  // namespace simfw
