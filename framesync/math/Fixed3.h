#pragma once
// Fixed3: a vector of three FixedNumber; z is the axis perpendicular to the Fixed2 plane, so the
// cross product of two Fixed2 is a Fixed3 with only z set. Dot, ToVector3 and ToString read only
// x and y, exactly as for Fixed2.

#include <string>

#include "framesync/math/Fixed2.h"

namespace FrameSync {

class Fixed3 {
 public:
  FixedNumber x;
  FixedNumber y;
  FixedNumber z;

  static const Fixed3 left;
  static const Fixed3 right;
  static const Fixed3 up;
  static const Fixed3 down;
  static const Fixed3 zero;

  constexpr Fixed3() noexcept = default;
  constexpr Fixed3(FixedNumber x_, FixedNumber y_, FixedNumber z_) noexcept : x(x_), y(y_), z(z_) {}
  constexpr Fixed3(int x_, int y_, int z_) noexcept : x(x_), y(y_), z(z_) {}
  Fixed3(float x_, float y_, float z_) noexcept : x(x_), y(y_), z(z_) {}

  friend constexpr Fixed3 operator+(Fixed3 a, Fixed3 b) noexcept { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Fixed3 operator-(Fixed3 a, Fixed3 b) noexcept { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Fixed3 operator-(Fixed3 a) noexcept { return {-a.x, -a.y, -a.z}; }
  // The cross product of (0, 0, a.z) with b: ((-a.z) * b.y, a.z * b.x).
  friend constexpr Fixed2 operator*(Fixed3 a, Fixed2 b) noexcept { return {-a.z * b.y, a.z * b.x}; }
  friend constexpr bool operator==(Fixed3, Fixed3) noexcept = default;

  [[nodiscard]] constexpr FixedNumber Dot(Fixed3 b) const noexcept { return x * b.x + y * b.y; }
  [[nodiscard]] static constexpr FixedNumber Dot(Fixed3 a, Fixed3 b) noexcept { return a.Dot(b); }
  [[nodiscard]] engine::Vector3 ToVector3() const noexcept { return Fixed2(x, y).ToVector3(); }
  [[nodiscard]] std::string ToString() const { return Fixed2(x, y).ToString(); }
};

inline constexpr Fixed3 Fixed3::left{-1, 0, 0};
inline constexpr Fixed3 Fixed3::right{1, 0, 0};
inline constexpr Fixed3 Fixed3::up{0, 1, 0};
inline constexpr Fixed3 Fixed3::down{0, -1, 0};
inline constexpr Fixed3 Fixed3::zero{};

}  // namespace FrameSync
