#pragma once
// SimFixed: the simulation's number. A signed 64-bit raw value with 16 fraction bits
// (raw 65536 = 1.0, resolution 2^-16). Integer arithmetic only, identical bits on every build.
//
// Contract
// - Overflow wraps around (two's complement, computed in unsigned arithmetic).
// - Multiply and divide go through 128-bit intermediates and truncate toward zero.
// - Division by zero never traps: x / 0 is kMax for x > 0, kMin for x < 0 and 0 for 0.
// - Angles of the trigonometric functions are radians; ToDegrees / ToRadians convert.
// - Sin / Cos / Asin / Acos / Atan / Atan2 / ToDegrees / ToRadians round to the nearest raw and are
//   within 1 raw of the true value of their (exact) raw argument; Tan likewise while |cos| >= 1/64.
// - Sqrt is the exact floor of the root; negative arguments give 0.
// - FromDouble / FromFloat / Parse are for loading data and ToDouble / ToFloat for presentation;
//   none of them belongs in a simulation tick.
// Trivially copyable, standard layout, no padding: frames holding it are copied and hashed bytewise.

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/fixed/WideMath.h"

namespace simfw {

struct SimFixed {
  std::int64_t raw = 0;

  static constexpr int kFractionBits = 16;
  static constexpr std::int64_t kOneRaw = std::int64_t{1} << kFractionBits;

  static const SimFixed kZero;
  static const SimFixed kOne;
  static const SimFixed kHalf;
  static const SimFixed kEpsilon;  // one raw unit, 2^-16
  static const SimFixed kMax;
  static const SimFixed kMin;
  static const SimFixed kPi;      // raw 205887
  static const SimFixed kHalfPi;  // raw 102944
  static const SimFixed kTwoPi;   // raw 411775
  static const SimFixed kDeg2Rad;  // raw 1144; ToRadians is exact to the last raw, prefer it
  static const SimFixed kRad2Deg;  // raw 3754936; ToDegrees is exact to the last raw, prefer it

  [[nodiscard]] static constexpr SimFixed FromRaw(std::int64_t value) noexcept { return SimFixed{value}; }
  // n * 65536, wrapping outside +-2^47.
  [[nodiscard]] static constexpr SimFixed FromInt(std::int64_t n) noexcept {
    return SimFixed{static_cast<std::int64_t>(static_cast<std::uint64_t>(n) << kFractionBits)};
  }
  // value * 65536 truncated toward zero; NaN gives 0, values outside the range saturate.
  [[nodiscard]] static SimFixed FromDouble(double value) noexcept;
  [[nodiscard]] static SimFixed FromFloat(float value) noexcept { return FromDouble(static_cast<double>(value)); }
  // Decimal text "[+-]digits[.digits]" (or "[+-].digits"), truncated toward zero like FromDouble.
  // Anything else, or a value outside the range, gives nullopt.
  [[nodiscard]] static std::optional<SimFixed> Parse(std::string_view text) noexcept;

  [[nodiscard]] double ToDouble() const noexcept { return static_cast<double>(raw) / static_cast<double>(kOneRaw); }
  [[nodiscard]] float ToFloat() const noexcept { return static_cast<float>(ToDouble()); }

  constexpr auto operator<=>(const SimFixed&) const noexcept = default;

  [[nodiscard]] constexpr SimFixed operator-() const noexcept { return SimFixed{detail::WrapSub(0, raw)}; }
  [[nodiscard]] constexpr SimFixed operator+() const noexcept { return *this; }

  [[nodiscard]] friend constexpr SimFixed operator+(SimFixed a, SimFixed b) noexcept {
    return SimFixed{detail::WrapAdd(a.raw, b.raw)};
  }
  [[nodiscard]] friend constexpr SimFixed operator-(SimFixed a, SimFixed b) noexcept {
    return SimFixed{detail::WrapSub(a.raw, b.raw)};
  }
  [[nodiscard]] friend constexpr SimFixed operator*(SimFixed a, SimFixed b) noexcept {
    return SimFixed{detail::Wrap64(static_cast<detail::Int128>(a.raw) * b.raw / kOneRaw)};
  }
  [[nodiscard]] friend constexpr SimFixed operator/(SimFixed a, SimFixed b) noexcept {
    if (b.raw == 0) {
      return Saturated(a.raw);
    }
    // Below 2^47 in size the scaled dividend fits a 64-bit word, and so does every quotient of it.
    if (detail::UnsignedAbs(a.raw) < (std::uint64_t{1} << 47)) {
      return SimFixed{a.raw * kOneRaw / b.raw};
    }
    return SimFixed{detail::DivideWrapped(static_cast<detail::Int128>(a.raw) * kOneRaw, b.raw)};
  }
  // Scaling by a plain integer: exact product (wrapping) and quotient truncated toward zero.
  [[nodiscard]] friend constexpr SimFixed operator*(SimFixed a, std::int64_t n) noexcept {
    return SimFixed{detail::Wrap64(static_cast<detail::Int128>(a.raw) * n)};
  }
  [[nodiscard]] friend constexpr SimFixed operator*(std::int64_t n, SimFixed a) noexcept { return a * n; }
  [[nodiscard]] friend constexpr SimFixed operator/(SimFixed a, std::int64_t n) noexcept {
    if (n == 0) {
      return Saturated(a.raw);
    }
    return SimFixed{n == -1 ? detail::WrapSub(0, a.raw) : a.raw / n};  // INT64_MIN / -1 is the one quotient that wraps
  }

  constexpr SimFixed& operator+=(SimFixed b) noexcept { return *this = *this + b; }
  constexpr SimFixed& operator-=(SimFixed b) noexcept { return *this = *this - b; }
  constexpr SimFixed& operator*=(SimFixed b) noexcept { return *this = *this * b; }
  constexpr SimFixed& operator/=(SimFixed b) noexcept { return *this = *this / b; }
  constexpr SimFixed& operator*=(std::int64_t n) noexcept { return *this = *this * n; }
  constexpr SimFixed& operator/=(std::int64_t n) noexcept { return *this = *this / n; }

  // ---- Rounding to whole numbers (results stay SimFixed) ----
  [[nodiscard]] static constexpr SimFixed Floor(SimFixed x) noexcept { return SimFixed{x.raw & ~(kOneRaw - 1)}; }
  [[nodiscard]] static constexpr SimFixed Ceil(SimFixed x) noexcept {
    return (x.raw & (kOneRaw - 1)) == 0 ? x : SimFixed{detail::WrapAdd(Floor(x).raw, kOneRaw)};
  }
  [[nodiscard]] static constexpr SimFixed Trunc(SimFixed x) noexcept { return x.raw >= 0 ? Floor(x) : Ceil(x); }
  // Nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
  [[nodiscard]] static constexpr SimFixed Round(SimFixed x) noexcept {
    const std::int64_t fraction = x.raw & (kOneRaw - 1);
    const std::int64_t floor = x.raw - fraction;
    const bool up = fraction > kOneRaw / 2 || (fraction == kOneRaw / 2 && ((floor >> kFractionBits) & 1) != 0);
    return SimFixed{up ? detail::WrapAdd(floor, kOneRaw) : floor};
  }

  // ---- Basic functions ----
  [[nodiscard]] static constexpr SimFixed Abs(SimFixed x) noexcept { return x.raw < 0 ? -x : x; }  // Abs(kMin) wraps to kMin
  [[nodiscard]] static constexpr int Sign(SimFixed x) noexcept { return (x.raw > 0) - (x.raw < 0); }
  [[nodiscard]] static constexpr SimFixed Min(SimFixed a, SimFixed b) noexcept { return b < a ? b : a; }
  [[nodiscard]] static constexpr SimFixed Max(SimFixed a, SimFixed b) noexcept { return a < b ? b : a; }
  // Requires low <= high.
  [[nodiscard]] static constexpr SimFixed Clamp(SimFixed x, SimFixed low, SimFixed high) noexcept {
    return x < low ? low : (high < x ? high : x);
  }
  [[nodiscard]] static constexpr SimFixed Clamp01(SimFixed x) noexcept { return Clamp(x, SimFixed{0}, SimFixed{kOneRaw}); }
  // a + (b - a) * t with t clamped to [0, 1]; the unclamped form extrapolates.
  [[nodiscard]] static constexpr SimFixed Lerp(SimFixed a, SimFixed b, SimFixed t) noexcept {
    return LerpUnclamped(a, b, Clamp01(t));
  }
  [[nodiscard]] static constexpr SimFixed LerpUnclamped(SimFixed a, SimFixed b, SimFixed t) noexcept {
    return a + (b - a) * t;
  }
  [[nodiscard]] static constexpr SimFixed Sqrt(SimFixed x) noexcept {
    if (x.raw <= 0) {
      return SimFixed{0};
    }
    return SimFixed{static_cast<std::int64_t>(detail::Isqrt(static_cast<detail::Uint128>(x.raw) << kFractionBits))};
  }

  // ---- Trigonometry (radians) ----
  [[nodiscard]] static constexpr SimFixed Sin(SimFixed radians) noexcept {
    const std::int64_t value = detail::SinPhase(detail::PhaseOfRadians(detail::UnsignedAbs(radians.raw)));
    return FromQ32(radians.raw < 0 ? -value : value);
  }
  [[nodiscard]] static constexpr SimFixed Cos(SimFixed radians) noexcept {
    return FromQ32(detail::SinPhase(detail::CosPhase(detail::PhaseOfRadians(detail::UnsignedAbs(radians.raw)))));
  }
  // sin / cos; where the cosine is exactly 0 the result saturates like a division by zero.
  [[nodiscard]] static constexpr SimFixed Tan(SimFixed radians) noexcept {
    const std::uint32_t phase = detail::PhaseOfRadians(detail::UnsignedAbs(radians.raw));
    std::int64_t sine = detail::SinPhase(phase);
    const std::int64_t cosine = detail::SinPhase(detail::CosPhase(phase));
    sine = radians.raw < 0 ? -sine : sine;
    if (cosine == 0) {
      return Saturated(sine);
    }
    detail::Int128 num = static_cast<detail::Int128>(sine) * kOneRaw;
    if (cosine < 0) {
      num = -num;
    }
    return SimFixed{static_cast<std::int64_t>(detail::RoundDiv(num, cosine < 0 ? -cosine : cosine))};
  }
  // Arguments outside [-1, 1] are clamped to it.
  [[nodiscard]] static constexpr SimFixed Asin(SimFixed x) noexcept { return FromQ40(AsinQ40(x)); }
  [[nodiscard]] static constexpr SimFixed Acos(SimFixed x) noexcept { return FromQ40(AcosQ40(x)); }
  [[nodiscard]] static constexpr SimFixed Atan(SimFixed x) noexcept {
    return FromQ40(detail::Atan2Q40(x.raw, kOneRaw));
  }
  // Angle of (x, y) in (-pi, pi]; Atan2(0, 0) = 0.
  [[nodiscard]] static constexpr SimFixed Atan2(SimFixed y, SimFixed x) noexcept {
    return FromQ40(detail::Atan2Q40(y.raw, x.raw));
  }
  [[nodiscard]] static constexpr SimFixed ToDegrees(SimFixed radians) noexcept {
    constexpr std::int64_t kDegreesPerRadianQ32 = 246083499208;  // round(180 / pi * 2^32)
    return SimFixed{detail::Wrap64(detail::RoundShift(static_cast<detail::Int128>(radians.raw) * kDegreesPerRadianQ32, 32))};
  }
  [[nodiscard]] static constexpr SimFixed ToRadians(SimFixed degrees) noexcept {
    constexpr std::int64_t kRadiansPerDegreeQ62 = 80489105089745809;  // round(pi / 180 * 2^62)
    return SimFixed{detail::Wrap64(detail::RoundShift(static_cast<detail::Int128>(degrees.raw) * kRadiansPerDegreeQ62, 62))};
  }

  // ---- Wide-precision building blocks shared with the vector and rotation types ----
  // Raw with 32 fraction bits -> nearest SimFixed.
  [[nodiscard]] static constexpr SimFixed FromQ32(detail::Int128 q32) noexcept {
    return SimFixed{detail::Wrap64(detail::RoundShift(q32, 32 - kFractionBits))};
  }
  // Radians with 40 fraction bits -> nearest SimFixed radians / degrees.
  [[nodiscard]] static constexpr SimFixed FromQ40(std::int64_t q40) noexcept {
    return SimFixed{static_cast<std::int64_t>(detail::RoundShift(q40, detail::kAngleBits - kFractionBits))};
  }
  [[nodiscard]] static constexpr SimFixed DegreesFromQ40(std::int64_t q40) noexcept {
    constexpr std::int64_t kDegreesPerRadianQ32 = 246083499208;
    return SimFixed{static_cast<std::int64_t>(
        detail::RoundShift(static_cast<detail::Int128>(q40) * kDegreesPerRadianQ32, 32 + detail::kAngleBits - kFractionBits))};
  }
  [[nodiscard]] static constexpr std::int64_t AcosQ40(SimFixed x) noexcept {
    const SimFixed c = Clamp(x, -SimFixed{kOneRaw}, SimFixed{kOneRaw});
    return detail::Atan2Q40(CosineOfSineQ32(c), static_cast<detail::Int128>(c.raw) * kOneRaw);
  }

 private:
  [[nodiscard]] static constexpr std::int64_t AsinQ40(SimFixed x) noexcept {
    const SimFixed c = Clamp(x, -SimFixed{kOneRaw}, SimFixed{kOneRaw});
    return detail::Atan2Q40(static_cast<detail::Int128>(c.raw) * kOneRaw, CosineOfSineQ32(c));
  }
  [[nodiscard]] static constexpr SimFixed Saturated(std::int64_t sign) noexcept {
    return SimFixed{sign > 0 ? INT64_MAX : (sign < 0 ? INT64_MIN : 0)};
  }
  // sqrt(1 - s^2) with 32 fraction bits for |s| <= 1.
  [[nodiscard]] static constexpr detail::Int128 CosineOfSineQ32(SimFixed s) noexcept {
    const auto rest = static_cast<detail::Uint128>((detail::Int128{1} << 32) - static_cast<detail::Int128>(s.raw) * s.raw);
    return static_cast<detail::Int128>(detail::Isqrt(rest << 32));
  }
};

inline constexpr SimFixed SimFixed::kZero{0};
inline constexpr SimFixed SimFixed::kOne{kOneRaw};
inline constexpr SimFixed SimFixed::kHalf{kOneRaw / 2};
inline constexpr SimFixed SimFixed::kEpsilon{1};
inline constexpr SimFixed SimFixed::kMax{INT64_MAX};
inline constexpr SimFixed SimFixed::kMin{INT64_MIN};
inline constexpr SimFixed SimFixed::kPi{205887};
inline constexpr SimFixed SimFixed::kHalfPi{102944};
inline constexpr SimFixed SimFixed::kTwoPi{411775};
inline constexpr SimFixed SimFixed::kDeg2Rad{1144};
inline constexpr SimFixed SimFixed::kRad2Deg{3754936};

}  // namespace simfw
