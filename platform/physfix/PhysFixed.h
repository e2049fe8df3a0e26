#pragma once
// PhysFixed: the number of the deterministic physics package. A signed 64-bit raw value with 32
// fraction bits (raw 2^32 = 1.0, resolution 2^-32, range about +-2.1e9). Integer arithmetic only:
// every build gives the same bits.
//
// Contract
// - +, - and negation wrap around (two's complement, computed in unsigned arithmetic).
// - * and / go through 128-bit intermediates, truncate toward zero and wrap to 64 bits.
// - Division by zero never traps: x / 0 is Max for x > 0, Min for x < 0 and 0 for 0.
// - Sqrt is the exact floor of the root; negative arguments give 0.
// - Angles: Sin / Cos take radians, SinDegrees / CosDegrees degrees; Atan2Degrees gives degrees in
//   (-180, 180]. Results are within 8 raws (2e-9) of the true value of their exact raw argument.
// - FromFloat / FromDouble truncate toward zero (NaN gives 0, values out of range saturate) and
//   AsFloat / AsDouble round to nearest: conversions for the edges of the package (scene values in,
//   presentation out), never inside a step.
// Trivially copyable, no padding: world state holding it is copied and compared bytewise.

#include <compare>
#include <cstdint>
#include <string>

#include "platform/fixed/WideMath.h"

namespace physfix {

namespace wide = simfw::detail;

struct PhysFixed {
  std::int64_t raw = 0;

  static constexpr int kFractionBits = 32;
  static constexpr std::int64_t kOneRaw = std::int64_t{1} << kFractionBits;

  [[nodiscard]] static constexpr PhysFixed FromRaw(std::int64_t value) noexcept { return PhysFixed{value}; }
  // n << 32; the upper 32 bits of n are lost.
  [[nodiscard]] static constexpr PhysFixed FromInt(std::int64_t n) noexcept {
    return PhysFixed{static_cast<std::int64_t>(static_cast<std::uint64_t>(n) << kFractionBits)};
  }
  // numerator / denominator, truncated toward zero (denominator 0 as for division).
  [[nodiscard]] static constexpr PhysFixed FromRatio(std::int64_t numerator, std::int64_t denominator) noexcept {
    return FromInt(numerator) / FromInt(denominator);
  }
  [[nodiscard]] static PhysFixed FromDouble(double value) noexcept;
  [[nodiscard]] static PhysFixed FromFloat(float value) noexcept { return FromDouble(static_cast<double>(value)); }

  [[nodiscard]] double AsDouble() const noexcept { return static_cast<double>(raw) / static_cast<double>(kOneRaw); }
  [[nodiscard]] float AsFloat() const noexcept { return static_cast<float>(AsDouble()); }
  // Whole part toward negative infinity.
  [[nodiscard]] constexpr std::int64_t FloorToInt() const noexcept { return raw >> kFractionBits; }
  // The value in decimal, up to 15 significant digits without trailing zeros ("0.5", "3").
  [[nodiscard]] std::string ToString() const;

  static const PhysFixed kZero;
  static const PhysFixed kOne;
  static const PhysFixed kHalf;
  static const PhysFixed kEpsilon;
  static const PhysFixed kMax;
  static const PhysFixed kMin;
  static const PhysFixed kPi;

  constexpr auto operator<=>(const PhysFixed&) const noexcept = default;

  [[nodiscard]] constexpr PhysFixed operator-() const noexcept { return PhysFixed{wide::WrapSub(0, raw)}; }
  [[nodiscard]] friend constexpr PhysFixed operator+(PhysFixed a, PhysFixed b) noexcept { return PhysFixed{wide::WrapAdd(a.raw, b.raw)}; }
  [[nodiscard]] friend constexpr PhysFixed operator-(PhysFixed a, PhysFixed b) noexcept { return PhysFixed{wide::WrapSub(a.raw, b.raw)}; }
  [[nodiscard]] friend constexpr PhysFixed operator*(PhysFixed a, PhysFixed b) noexcept {
    return PhysFixed{wide::Wrap64(static_cast<wide::Int128>(a.raw) * b.raw / kOneRaw)};
  }
  [[nodiscard]] friend constexpr PhysFixed operator/(PhysFixed a, PhysFixed b) noexcept {
    if (b.raw == 0) {
      return Saturated(a.raw);
    }
    return PhysFixed{wide::DivideWrapped(static_cast<wide::Int128>(a.raw) * kOneRaw, b.raw)};
  }
  [[nodiscard]] friend constexpr PhysFixed operator*(PhysFixed a, std::int64_t n) noexcept {
    return PhysFixed{wide::Wrap64(static_cast<wide::Int128>(a.raw) * n)};
  }
  [[nodiscard]] friend constexpr PhysFixed operator/(PhysFixed a, std::int64_t n) noexcept {
    if (n == 0) {
      return Saturated(a.raw);
    }
    return PhysFixed{wide::DivideWrapped(a.raw, n)};
  }
  constexpr PhysFixed& operator+=(PhysFixed b) noexcept { return *this = *this + b; }
  constexpr PhysFixed& operator-=(PhysFixed b) noexcept { return *this = *this - b; }
  constexpr PhysFixed& operator*=(PhysFixed b) noexcept { return *this = *this * b; }

  [[nodiscard]] static constexpr PhysFixed Abs(PhysFixed x) noexcept { return x.raw < 0 ? -x : x; }
  [[nodiscard]] static constexpr int Sign(PhysFixed x) noexcept { return (x.raw > 0) - (x.raw < 0); }
  [[nodiscard]] static constexpr PhysFixed Min(PhysFixed a, PhysFixed b) noexcept { return b < a ? b : a; }
  [[nodiscard]] static constexpr PhysFixed Max(PhysFixed a, PhysFixed b) noexcept { return a < b ? b : a; }
  [[nodiscard]] static constexpr PhysFixed Clamp(PhysFixed x, PhysFixed low, PhysFixed high) noexcept {
    return x < low ? low : (high < x ? high : x);
  }
  [[nodiscard]] static constexpr PhysFixed Sqrt(PhysFixed x) noexcept {
    return x.raw <= 0 ? PhysFixed{} : PhysFixed{static_cast<std::int64_t>(wide::Isqrt(static_cast<wide::Uint128>(x.raw) << kFractionBits))};
  }
  // sqrt of a value with 64 fraction bits (an exact sum of products of raws), as a PhysFixed.
  [[nodiscard]] static constexpr PhysFixed SqrtOfWide(wide::Uint128 q64) noexcept {
    const std::uint64_t root = wide::Isqrt(q64);
    return PhysFixed{root > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(root)};
  }

  [[nodiscard]] static PhysFixed Sin(PhysFixed radians) noexcept;
  [[nodiscard]] static PhysFixed Cos(PhysFixed radians) noexcept;
  [[nodiscard]] static PhysFixed SinDegrees(PhysFixed degrees) noexcept;
  [[nodiscard]] static PhysFixed CosDegrees(PhysFixed degrees) noexcept;
  // The angle of (x, y) in degrees, (-180, 180]; 0 for (0, 0). x and y may carry any common scale.
  [[nodiscard]] static PhysFixed Atan2Degrees(wide::Int128 y, wide::Int128 x) noexcept;

 private:
  [[nodiscard]] static constexpr PhysFixed Saturated(std::int64_t sign) noexcept {
    return PhysFixed{sign > 0 ? INT64_MAX : (sign < 0 ? INT64_MIN : 0)};
  }
};

inline constexpr PhysFixed PhysFixed::kZero{0};
inline constexpr PhysFixed PhysFixed::kOne{kOneRaw};
inline constexpr PhysFixed PhysFixed::kHalf{kOneRaw / 2};
inline constexpr PhysFixed PhysFixed::kEpsilon{1};
inline constexpr PhysFixed PhysFixed::kMax{INT64_MAX};
inline constexpr PhysFixed PhysFixed::kMin{INT64_MIN};
inline constexpr PhysFixed PhysFixed::kPi{13493037705};  // round(pi * 2^32)

}  // namespace physfix
