/*
 * Does 2D arithmetic on fixed-point pairs, returning new values and leaving the operands
 * unchanged. Sums and scaling work part by part through SimFixed. Lengths, limits and directions
 * hand Raws() to the detail templates that SimVector3 also uses, so both round alike.
 */
#pragma once
// SimVector2: a 2D vector of SimFixed (input directions: X right, Y up). Same rounding rules as
// SimVector3: exact sums truncated once, exact-floor magnitude, zero stays zero when normalised.
// Trivially copyable, no padding.

#include <array>

#include "platform/fixed/SimFixed.h"

namespace simfw {

struct SimVector2 {
  SimFixed x;
  SimFixed y;

  // Only declared here because the type is still incomplete; the constexpr definition follows the
  // struct.
  static const SimVector2 kZero;

  constexpr bool operator==(const SimVector2&) const noexcept = default;

  [[nodiscard]] constexpr SimVector2 operator-() const noexcept { return {-x, -y}; }
  [[nodiscard]] friend constexpr SimVector2 operator+(const SimVector2& a, const SimVector2& b) noexcept {
    return {a.x + b.x, a.y + b.y};
  }
  [[nodiscard]] friend constexpr SimVector2 operator-(const SimVector2& a, const SimVector2& b) noexcept {
    return {a.x - b.x, a.y - b.y};
  }
  [[nodiscard]] friend constexpr SimVector2 operator*(const SimVector2& v, SimFixed s) noexcept { return {v.x * s, v.y * s}; }
  [[nodiscard]] friend constexpr SimVector2 operator*(SimFixed s, const SimVector2& v) noexcept { return v * s; }
  [[nodiscard]] friend constexpr SimVector2 operator/(const SimVector2& v, SimFixed s) noexcept { return {v.x / s, v.y / s}; }

  [[nodiscard]] static constexpr SimFixed Dot(const SimVector2& a, const SimVector2& b) noexcept {
    // Division, unlike a right shift, truncates toward zero: a sum of -1 gives 0, not -1.
    return SimFixed{detail::Wrap64((static_cast<detail::Int128>(a.x.raw) * b.x.raw + static_cast<detail::Int128>(a.y.raw) * b.y.raw) /
                                   SimFixed::kOneRaw)};
  }
  // Wraps once the square outgrows 64 bits, where Magnitude saturates, so test long vectors with
  // MagnitudeExceeds.
  [[nodiscard]] constexpr SimFixed SqrMagnitude() const noexcept {
    return SimFixed{detail::SqrMagnitudeRaw(Raws())};
  }
  [[nodiscard]] constexpr SimFixed Magnitude() const noexcept { return SimFixed{detail::MagnitudeRaw(Raws())}; }
  // Magnitude() > limit, without the root.
  [[nodiscard]] constexpr bool MagnitudeExceeds(SimFixed limit) const noexcept {
    // A negative limit gives true, even for the zero vector.
    return detail::MagnitudeExceeds(Raws(), limit.raw);
  }
  [[nodiscard]] constexpr SimVector2 Normalized() const noexcept {
    // (3, 4) has raws 196608 and 262144 and gives 39322 and 52429, 0.6 and 0.8 to the nearest raw.
    const auto n = detail::NormalizeRaw(Raws());
    return {SimFixed{n[0]}, SimFixed{n[1]}};
  }

  [[nodiscard]] constexpr std::array<std::int64_t, 2> Raws() const noexcept { return {x.raw, y.raw}; }
};

inline constexpr SimVector2 SimVector2::kZero{};

}  // namespace simfw
