#pragma once
// SimVector3: a 3D vector of SimFixed (world units, Y up, X right, Z forward).
// Dot, Cross and SqrMagnitude sum exact 128-bit products and truncate the sum toward zero once;
// Magnitude is the exact floor of the root (saturated at SimFixed::kMax); Normalized rounds each
// component to nearest from a length with extra precision, so even tiny vectors get a full-precision
// direction, and the zero vector stays zero. Angles are degrees. Trivially copyable, no padding.

#include <array>

#include "platform/fixed/SimFixed.h"

namespace simfw {

struct SimVector3 {
  SimFixed x;
  SimFixed y;
  SimFixed z;

  static const SimVector3 kZero;
  static const SimVector3 kOne;
  static const SimVector3 kUp;
  static const SimVector3 kDown;
  static const SimVector3 kRight;
  static const SimVector3 kLeft;
  static const SimVector3 kForward;
  static const SimVector3 kBack;

  constexpr bool operator==(const SimVector3&) const noexcept = default;

  [[nodiscard]] constexpr SimVector3 operator-() const noexcept { return {-x, -y, -z}; }
  [[nodiscard]] friend constexpr SimVector3 operator+(const SimVector3& a, const SimVector3& b) noexcept {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  [[nodiscard]] friend constexpr SimVector3 operator-(const SimVector3& a, const SimVector3& b) noexcept {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  [[nodiscard]] friend constexpr SimVector3 operator*(const SimVector3& v, SimFixed s) noexcept {
    return {v.x * s, v.y * s, v.z * s};
  }
  [[nodiscard]] friend constexpr SimVector3 operator*(SimFixed s, const SimVector3& v) noexcept { return v * s; }
  [[nodiscard]] friend constexpr SimVector3 operator/(const SimVector3& v, SimFixed s) noexcept {
    return {v.x / s, v.y / s, v.z / s};
  }
  constexpr SimVector3& operator+=(const SimVector3& b) noexcept { return *this = *this + b; }
  constexpr SimVector3& operator-=(const SimVector3& b) noexcept { return *this = *this - b; }
  constexpr SimVector3& operator*=(SimFixed s) noexcept { return *this = *this * s; }
  constexpr SimVector3& operator/=(SimFixed s) noexcept { return *this = *this / s; }

  [[nodiscard]] constexpr std::array<std::int64_t, 3> Raws() const noexcept { return {x.raw, y.raw, z.raw}; }
  [[nodiscard]] static constexpr SimVector3 FromRaws(const std::array<std::int64_t, 3>& r) noexcept {
    return {SimFixed{r[0]}, SimFixed{r[1]}, SimFixed{r[2]}};
  }

  [[nodiscard]] static constexpr SimFixed Dot(const SimVector3& a, const SimVector3& b) noexcept {
    return SimFixed{detail::Wrap64(detail::Dot3(detail::Widen(a.Raws()), detail::Widen(b.Raws())) / SimFixed::kOneRaw)};
  }
  [[nodiscard]] static constexpr SimVector3 Cross(const SimVector3& a, const SimVector3& b) noexcept {
    const detail::Wide3 c = detail::Cross3(detail::Widen(a.Raws()), detail::Widen(b.Raws()));
    return {SimFixed{detail::Wrap64(c[0] / SimFixed::kOneRaw)}, SimFixed{detail::Wrap64(c[1] / SimFixed::kOneRaw)},
            SimFixed{detail::Wrap64(c[2] / SimFixed::kOneRaw)}};
  }
  [[nodiscard]] constexpr SimFixed SqrMagnitude() const noexcept {
    return SimFixed{detail::SqrMagnitudeRaw(Raws())};
  }
  [[nodiscard]] constexpr SimFixed Magnitude() const noexcept { return SimFixed{detail::MagnitudeRaw(Raws())}; }
  [[nodiscard]] constexpr SimVector3 Normalized() const noexcept { return FromRaws(detail::NormalizeRaw(Raws())); }
  [[nodiscard]] static constexpr SimFixed Distance(const SimVector3& a, const SimVector3& b) noexcept {
    return (a - b).Magnitude();
  }
  // Magnitude() > limit and Distance(a, b) > limit, without the root.
  [[nodiscard]] constexpr bool MagnitudeExceeds(SimFixed limit) const noexcept {
    return detail::MagnitudeExceeds(Raws(), limit.raw);
  }
  [[nodiscard]] static constexpr bool DistanceExceeds(const SimVector3& a, const SimVector3& b, SimFixed limit) noexcept {
    return (a - b).MagnitudeExceeds(limit);
  }

  // Unsigned angle between the directions in degrees, [0, 180]; 0 when either vector is zero.
  [[nodiscard]] static constexpr SimFixed Angle(const SimVector3& from, const SimVector3& to) noexcept {
    if (from == kZero || to == kZero) {
      return SimFixed::kZero;
    }
    const detail::Wide3 a = UnitQ30(from);
    const detail::Wide3 b = UnitQ30(to);
    const detail::Wide3 c = detail::Cross3(a, b);
    const detail::Int128 sine = detail::Isqrt(static_cast<detail::Uint128>(detail::Dot3(c, c)));
    return SimFixed::DegreesFromQ40(detail::Atan2Q40(sine, detail::Dot3(a, b)));
  }
  // Angle(from, to), negative when Cross(from, to) points away from axis (a zero dot counts as positive).
  [[nodiscard]] static constexpr SimFixed SignedAngle(const SimVector3& from, const SimVector3& to,
                                                      const SimVector3& axis) noexcept {
    const SimFixed angle = Angle(from, to);
    const detail::Int128 side = detail::Dot3(detail::Cross3(UnitQ30(from), UnitQ30(to)), detail::Widen(axis.Raws()));
    return side < 0 ? -angle : angle;
  }

  // a + (b - a) * t, t clamped to [0, 1] (Lerp) or not (LerpUnclamped).
  [[nodiscard]] static constexpr SimVector3 Lerp(const SimVector3& a, const SimVector3& b, SimFixed t) noexcept {
    return LerpUnclamped(a, b, SimFixed::Clamp01(t));
  }
  [[nodiscard]] static constexpr SimVector3 LerpUnclamped(const SimVector3& a, const SimVector3& b, SimFixed t) noexcept {
    return a + (b - a) * t;
  }
  // Steps from current toward target by at most maxDelta (world units); reaching or passing it gives target.
  [[nodiscard]] static constexpr SimVector3 MoveTowards(const SimVector3& current, const SimVector3& target,
                                                        SimFixed maxDelta) noexcept {
    const SimVector3 d = target - current;
    const SimFixed distance = d.Magnitude();
    if (distance <= maxDelta || distance == SimFixed::kZero) {
      return target;
    }
    // A length below 2^31 bounds every part; times a step below 2^32 each fits a 64-bit product.
    const bool narrow = distance.raw < (std::int64_t{1} << 31) && detail::UnsignedAbs(maxDelta.raw) < (std::uint64_t{1} << 32);
    const auto step = [&](SimFixed c) {
      if (narrow) [[likely]] {
        return SimFixed{c.raw * maxDelta.raw / distance.raw};
      }
      return SimFixed{detail::DivideWrapped(static_cast<detail::Int128>(c.raw) * maxDelta.raw, distance.raw)};
    };
    return current + SimVector3{step(d.x), step(d.y), step(d.z)};
  }
  // The part of v along onNormal (any length); zero when onNormal is shorter than 2^-8.
  [[nodiscard]] static constexpr SimVector3 Project(const SimVector3& v, const SimVector3& onNormal) noexcept {
    const SimFixed sqr = onNormal.SqrMagnitude();
    if (sqr == SimFixed::kZero) {
      return kZero;
    }
    return onNormal * (Dot(v, onNormal) / sqr);
  }
  // v with its part along planeNormal removed.
  [[nodiscard]] static constexpr SimVector3 ProjectOnPlane(const SimVector3& v, const SimVector3& planeNormal) noexcept {
    return v - Project(v, planeNormal);
  }

 private:
  // Unit direction with 30 fraction bits: angles stay exact to about 2^-30 radians.
  [[nodiscard]] static constexpr detail::Wide3 UnitQ30(const SimVector3& v) noexcept {
    return detail::Widen(detail::NormalizeRaw(v.Raws(), 30));
  }
};

inline constexpr SimVector3 SimVector3::kZero{};
inline constexpr SimVector3 SimVector3::kOne{SimFixed::kOne, SimFixed::kOne, SimFixed::kOne};
inline constexpr SimVector3 SimVector3::kUp{SimFixed::kZero, SimFixed::kOne, SimFixed::kZero};
inline constexpr SimVector3 SimVector3::kDown{SimFixed::kZero, -SimFixed::kOne, SimFixed::kZero};
inline constexpr SimVector3 SimVector3::kRight{SimFixed::kOne, SimFixed::kZero, SimFixed::kZero};
inline constexpr SimVector3 SimVector3::kLeft{-SimFixed::kOne, SimFixed::kZero, SimFixed::kZero};
inline constexpr SimVector3 SimVector3::kForward{SimFixed::kZero, SimFixed::kZero, SimFixed::kOne};
inline constexpr SimVector3 SimVector3::kBack{SimFixed::kZero, SimFixed::kZero, -SimFixed::kOne};

}  // namespace simfw
