#pragma once
// PhysVector2: a 2D vector of PhysFixed, the position of a PhysTransform2D. Trivially copyable.

#include "platform/physfix/PhysFixed.h"

namespace physfix {

struct PhysVector2 {
  PhysFixed x;
  PhysFixed y;

  constexpr bool operator==(const PhysVector2&) const noexcept = default;
  [[nodiscard]] friend constexpr PhysVector2 operator+(const PhysVector2& a, const PhysVector2& b) noexcept { return {a.x + b.x, a.y + b.y}; }
  [[nodiscard]] friend constexpr PhysVector2 operator-(const PhysVector2& a, const PhysVector2& b) noexcept { return {a.x - b.x, a.y - b.y}; }
  [[nodiscard]] friend constexpr PhysVector2 operator*(const PhysVector2& v, PhysFixed s) noexcept { return {v.x * s, v.y * s}; }
};

}  // namespace physfix
