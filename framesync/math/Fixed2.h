#pragma once
// Fixed2: a vector of two FixedNumber on the ground plane: x is the scene's x axis, y the scene's
// z axis. Products and quotients of components are FixedNumber operations with their rounding;
// angles are degrees, through MathFixed's table trigonometry.

#include <string>

#include "framesync/math/FixedNumber.h"
#include "platform/engine/Vector3.h"

namespace FrameSync {

class Fixed3;

class Fixed2 {
 public:
  FixedNumber x;
  FixedNumber y;

  static const Fixed2 left;
  static const Fixed2 right;
  static const Fixed2 up;
  static const Fixed2 down;
  static const Fixed2 zero;

  constexpr Fixed2() noexcept = default;
  constexpr Fixed2(FixedNumber x_, FixedNumber y_) noexcept : x(x_), y(y_) {}
  Fixed2(float x_, float y_) noexcept : x(x_), y(y_) {}
  [[nodiscard]] static constexpr Fixed2 GetV2(FixedNumber x_, FixedNumber y_) noexcept { return {x_, y_}; }
  // The unit vector (cos, sin) of the angle in degrees.
  [[nodiscard]] static Fixed2 Parse(FixedNumber degrees) noexcept;

  // The scene vector (x, 0, y).
  [[nodiscard]] engine::Vector3 ToVector3() const noexcept { return {x.ToFloat(), 0.0f, y.ToFloat()}; }

  friend constexpr Fixed2 operator+(Fixed2 a, Fixed2 b) noexcept { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Fixed2 operator-(Fixed2 a, Fixed2 b) noexcept { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Fixed2 operator-(Fixed2 a) noexcept { return {-a.x, -a.y}; }
  friend constexpr Fixed2 operator*(Fixed2 a, FixedNumber s) noexcept { return {a.x * s, a.y * s}; }
  // The cross product: only z is set, a.x * b.y - a.y * b.x.
  friend Fixed3 operator*(Fixed2 a, Fixed2 b) noexcept;
  friend constexpr bool operator==(Fixed2, Fixed2) noexcept = default;

  [[nodiscard]] constexpr FixedNumber Dot(Fixed2 b) const noexcept { return x * b.x + y * b.y; }
  [[nodiscard]] static constexpr FixedNumber Dot(Fixed2 a, Fixed2 b) noexcept { return a.Dot(b); }
  // Each component divided by Sqrt(x * x + y * y); (0, 0) stays (0, 0).
  [[nodiscard]] Fixed2 normalized() const noexcept;
  // Turned by degrees, positive from +x toward +y.
  [[nodiscard]] Fixed2 Rotate(FixedNumber degrees) const noexcept;
  // The direction in degrees, -90 .. 270; 0 for (0, 0).
  [[nodiscard]] FixedNumber ToRotation() const noexcept;
  // "{x,y}" with the components in FixedNumber text.
  [[nodiscard]] std::string ToString() const;
};

inline constexpr Fixed2 Fixed2::left{FixedNumber(-1), FixedNumber(0)};
inline constexpr Fixed2 Fixed2::right{FixedNumber(1), FixedNumber(0)};
inline constexpr Fixed2 Fixed2::up{FixedNumber(0), FixedNumber(1)};
inline constexpr Fixed2 Fixed2::down{FixedNumber(0), FixedNumber(-1)};
inline constexpr Fixed2 Fixed2::zero{};

}  // namespace FrameSync
