/*
 * Supplies the vector arithmetic of the physics step in fixed point, with no floating point in it.
 * The operators work component by component, while the geometric functions build on one another:
 * WideDot feeds Dot and Magnitude, and Magnitude in turn feeds Normalized, Distance and Angle.
 * Everything works on values and keeps no state, so calls can come in any order.
 */
#pragma once
// PhysVector3: a 3D vector of PhysFixed (Y up, X right, Z forward, as the scene).
// Dot, Cross and SqrMagnitude sum exact 128-bit products and truncate once; Magnitude is the exact
// floor of the root; Normalized divides by it (truncating), and the zero vector stays zero. Angles
// are degrees. Trivially copyable, no padding.

#include "platform/physfix/PhysFixed.h"

namespace physfix {

struct PhysVector3 {
  PhysFixed x;
  PhysFixed y;
  PhysFixed z;

  static const PhysVector3 kZero;
  static const PhysVector3 kOne;
  static const PhysVector3 kUp;
  static const PhysVector3 kRight;
  static const PhysVector3 kForward;

  // Exact comparison of the components, with no tolerance.
  constexpr bool operator==(const PhysVector3&) const noexcept = default;

  [[nodiscard]] constexpr PhysVector3 operator-() const noexcept { return {-x, -y, -z}; }
  [[nodiscard]] friend constexpr PhysVector3 operator+(const PhysVector3& a, const PhysVector3& b) noexcept {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  [[nodiscard]] friend constexpr PhysVector3 operator-(const PhysVector3& a, const PhysVector3& b) noexcept {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  [[nodiscard]] friend constexpr PhysVector3 operator*(const PhysVector3& v, PhysFixed s) noexcept { return {v.x * s, v.y * s, v.z * s}; }
  [[nodiscard]] friend constexpr PhysVector3 operator*(PhysFixed s, const PhysVector3& v) noexcept { return v * s; }
  [[nodiscard]] friend constexpr PhysVector3 operator/(const PhysVector3& v, PhysFixed s) noexcept { return {v.x / s, v.y / s, v.z / s}; }
  constexpr PhysVector3& operator+=(const PhysVector3& b) noexcept { return *this = *this + b; }
  constexpr PhysVector3& operator-=(const PhysVector3& b) noexcept { return *this = *this - b; }

  // Products of raws summed exactly: 64 fraction bits.
  [[nodiscard]] static constexpr wide::Int128 WideDot(const PhysVector3& a, const PhysVector3& b) noexcept {
    return static_cast<wide::Int128>(a.x.raw) * b.x.raw + static_cast<wide::Int128>(a.y.raw) * b.y.raw +
           static_cast<wide::Int128>(a.z.raw) * b.z.raw;
  }
  // Dividing the exact sum once keeps fractions that separate truncation would lose: three
  // products of 0.4 raw units each give 1 here, not 0. Division rounds toward zero for either
  // sign, where a right shift would round negative sums down.
  [[nodiscard]] static constexpr PhysFixed Dot(const PhysVector3& a, const PhysVector3& b) noexcept {
    return PhysFixed::FromRaw(wide::Wrap64(WideDot(a, b) / PhysFixed::kOneRaw));
  }
  [[nodiscard]] static constexpr PhysVector3 Cross(const PhysVector3& a, const PhysVector3& b) noexcept {
    // Computes p*q - r*s exactly before the one division, so the cross product of a vector with
    // itself is exactly zero.
    const auto part = [](PhysFixed p, PhysFixed q, PhysFixed r, PhysFixed s) {
      return PhysFixed::FromRaw(wide::Wrap64(
          (static_cast<wide::Int128>(p.raw) * q.raw - static_cast<wide::Int128>(r.raw) * s.raw) / PhysFixed::kOneRaw));
    };
    return {part(a.y, b.z, a.z, b.y), part(a.z, b.x, a.x, b.z), part(a.x, b.y, a.y, b.x)};
  }
  [[nodiscard]] static constexpr PhysVector3 Scale(const PhysVector3& a, const PhysVector3& b) noexcept {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  [[nodiscard]] constexpr PhysFixed SqrMagnitude() const noexcept { return Dot(*this, *this); }
  [[nodiscard]] constexpr PhysFixed Magnitude() const noexcept {
    // The root of a value with 64 fraction bits has 32, already the scale of a raw, so no division
    // is needed. A sum of squares is not negative, which the unsigned cast relies on.
    return PhysFixed::SqrtOfWide(static_cast<wide::Uint128>(WideDot(*this, *this)));
  }
  [[nodiscard]] constexpr PhysVector3 Normalized() const noexcept {
    // Tests the length and not SqrMagnitude: a vector of one raw unit has length raw 1, but its
    // square truncates to 0.
    const PhysFixed length = Magnitude();
    return length.raw == 0 ? PhysVector3{} : *this / length;
  }
  [[nodiscard]] static constexpr PhysFixed Distance(const PhysVector3& a, const PhysVector3& b) noexcept { return (b - a).Magnitude(); }
  // Unsigned angle in degrees, 0 .. 180; 0 when either vector is zero.
  [[nodiscard]] static PhysFixed Angle(const PhysVector3& from, const PhysVector3& to) noexcept {
    const PhysVector3 cross = Cross(from, to);
    // Needs neither unit vectors nor a division. For right and up the cross length is 1 and the
    // dot is 0, giving 90.
    return PhysFixed::Atan2Degrees(static_cast<wide::Int128>(cross.Magnitude().raw), static_cast<wide::Int128>(Dot(from, to).raw));
  }

};

// Defined after the struct because its own type is incomplete inside it.
inline constexpr PhysVector3 PhysVector3::kZero{};
inline constexpr PhysVector3 PhysVector3::kOne{PhysFixed::kOne, PhysFixed::kOne, PhysFixed::kOne};
inline constexpr PhysVector3 PhysVector3::kUp{PhysFixed::kZero, PhysFixed::kOne, PhysFixed::kZero};
inline constexpr PhysVector3 PhysVector3::kRight{PhysFixed::kOne, PhysFixed::kZero, PhysFixed::kZero};
inline constexpr PhysVector3 PhysVector3::kForward{PhysFixed::kZero, PhysFixed::kZero, PhysFixed::kOne};

}  // namespace physfix
