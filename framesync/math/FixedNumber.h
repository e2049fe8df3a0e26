#pragma once
// FixedNumber: the frame-sync path's own number. A signed 64-bit raw value with 16 fraction bits
// (raw 65536 = 1.0). Not SimFixed and not PhysFixed: nothing converts between them.
//
// Contract (every form gives the same bits on every client)
// - All integer arithmetic wraps in two's complement (computed in unsigned); nothing checks overflow.
// - a * b is the wrapping 64-bit product shifted right by 16 (rounds toward negative infinity), and so
//   is ToInt. Every division and every float conversion truncates toward zero.
// - int operands are shifted by 16 within 32 bits, so they are exact only within -32768 .. 32767
//   (FixedNumber(32768) is -32768); 64-bit integer operands are shifted in 64 bits.
// - Division or remainder by zero never traps: it logs "/0" at error level and gives raw 0. The
//   remainder tests the shifted divisor, so a % 65536 (shifted to 0) logs too. The minimum raw
//   divided by -1 wraps to itself.
// - Float forms scale the float by 65536 in single precision and truncate toward zero; a NaN gives
//   raw 0 and values outside the 64-bit range (infinities included) saturate to the smallest or
//   largest raw.
// Value type; main thread or any thread (no shared state besides the "/0" log).

#include <compare>
#include <cstdint>
#include <string>

#include "platform/engine/Quaternion.h"
#include "platform/fixed/WideMath.h"

namespace FrameSync {

class FixedNumber {
 public:
  static constexpr int Fix_Fracbits = 16;

  constexpr FixedNumber() noexcept = default;
  // x << 16 within 32 bits, then widened with its sign.
  constexpr explicit FixedNumber(int x) noexcept : m_Bits(ShiftInt(x)) {}
  // x * 65536 in 64 bits.
  constexpr explicit FixedNumber(std::int64_t x) noexcept : m_Bits(ShiftLong(x)) {}
  explicit FixedNumber(float x) noexcept : m_Bits(ScaleFloat(x)) {}

  [[nodiscard]] static constexpr FixedNumber FromRaw(std::int64_t raw) noexcept {
    FixedNumber n;
    n.m_Bits = raw;
    return n;
  }
  [[nodiscard]] static constexpr FixedNumber Zero() noexcept { return {}; }
  [[nodiscard]] static constexpr FixedNumber Precision() noexcept { return FromRaw(1); }
  [[nodiscard]] static constexpr FixedNumber MaxValue() noexcept { return FromRaw(INT64_MAX); }
  [[nodiscard]] static constexpr FixedNumber Max() noexcept { return MaxValue(); }

  [[nodiscard]] constexpr std::int64_t GetValue() const noexcept { return m_Bits; }
  constexpr FixedNumber SetValue(std::int64_t raw) noexcept {
    m_Bits = raw;
    return *this;
  }

  // raw as a float divided by 65536, in single precision.
  [[nodiscard]] float ToFloat() const noexcept { return static_cast<float>(m_Bits) / 65536.0f; }
  // raw >> 16 (toward negative infinity), low 32 bits.
  [[nodiscard]] constexpr int ToInt() const noexcept { return static_cast<int>(static_cast<std::uint32_t>(m_Bits >> Fix_Fracbits)); }
  // raw / 65536 in double precision, up to 15 significant digits without trailing zeros ("3", "1.5").
  [[nodiscard]] std::string ToString() const;
  // The turn of -value degrees about the vertical axis.
  [[nodiscard]] engine::Quaternion ToEngineRotation() const noexcept;

  [[nodiscard]] constexpr bool Equals(FixedNumber b) const noexcept { return m_Bits == b.m_Bits; }
  [[nodiscard]] static constexpr bool Equals(FixedNumber a, FixedNumber b) noexcept { return a.Equals(b); }
  friend constexpr bool operator==(FixedNumber, FixedNumber) noexcept = default;
  friend constexpr auto operator<=>(FixedNumber, FixedNumber) noexcept = default;
  // With a float on the right: the raw as a float against f * 65536, both in single precision.
  friend bool operator==(FixedNumber a, float f) noexcept { return a.RawAsFloat() == f * 65536.0f; }
  friend bool operator!=(FixedNumber a, float f) noexcept { return a.RawAsFloat() != f * 65536.0f; }
  friend bool operator<(FixedNumber a, float f) noexcept { return a.RawAsFloat() < f * 65536.0f; }
  friend bool operator>(FixedNumber a, float f) noexcept { return a.RawAsFloat() > f * 65536.0f; }
  friend bool operator<=(FixedNumber a, float f) noexcept { return a.RawAsFloat() <= f * 65536.0f; }
  friend bool operator>=(FixedNumber a, float f) noexcept { return a.RawAsFloat() >= f * 65536.0f; }

  [[nodiscard]] constexpr FixedNumber operator-() const noexcept { return FromRaw(simfw::detail::WrapSub(0, m_Bits)); }

  friend constexpr FixedNumber operator+(FixedNumber a, FixedNumber b) noexcept { return a.Plus(b.m_Bits); }
  friend constexpr FixedNumber operator+(FixedNumber a, int i) noexcept { return a.Plus(ShiftInt(i)); }
  friend constexpr FixedNumber operator+(int i, FixedNumber a) noexcept { return a.Plus(ShiftInt(i)); }
  friend constexpr FixedNumber operator+(FixedNumber a, std::int64_t l) noexcept { return a.Plus(ShiftLong(l)); }
  friend constexpr FixedNumber operator+(std::int64_t l, FixedNumber a) noexcept { return a.Plus(ShiftLong(l)); }
  friend FixedNumber operator+(FixedNumber a, float f) noexcept { return a.Plus(ScaleFloat(f)); }
  friend FixedNumber operator+(float f, FixedNumber a) noexcept { return a.Plus(ScaleFloat(f)); }

  friend constexpr FixedNumber operator-(FixedNumber a, FixedNumber b) noexcept { return Minus(a.m_Bits, b.m_Bits); }
  friend constexpr FixedNumber operator-(FixedNumber a, int i) noexcept { return Minus(a.m_Bits, ShiftInt(i)); }
  friend constexpr FixedNumber operator-(int i, FixedNumber a) noexcept { return Minus(ShiftInt(i), a.m_Bits); }
  friend constexpr FixedNumber operator-(FixedNumber a, std::int64_t l) noexcept { return Minus(a.m_Bits, ShiftLong(l)); }
  friend constexpr FixedNumber operator-(std::int64_t l, FixedNumber a) noexcept { return Minus(ShiftLong(l), a.m_Bits); }
  friend FixedNumber operator-(FixedNumber a, float f) noexcept { return Minus(a.m_Bits, ScaleFloat(f)); }
  friend FixedNumber operator-(float f, FixedNumber a) noexcept { return Minus(ScaleFloat(f), a.m_Bits); }

  friend constexpr FixedNumber operator*(FixedNumber a, FixedNumber b) noexcept {
    return FromRaw(WrapMul(a.m_Bits, b.m_Bits) >> Fix_Fracbits);
  }
  friend constexpr FixedNumber operator*(FixedNumber a, int i) noexcept { return FromRaw(WrapMul(a.m_Bits, i)); }
  friend constexpr FixedNumber operator*(int i, FixedNumber a) noexcept { return a * i; }
  friend FixedNumber operator*(FixedNumber a, float f) noexcept { return FromRaw(TruncToRaw(a.RawAsFloat() * f)); }
  friend FixedNumber operator*(float f, FixedNumber a) noexcept { return a * f; }

  friend FixedNumber operator/(FixedNumber a, FixedNumber b) noexcept;
  friend FixedNumber operator/(FixedNumber a, int i) noexcept;
  friend FixedNumber operator/(int i, FixedNumber a) noexcept;
  friend FixedNumber operator/(FixedNumber a, std::int64_t l) noexcept;
  friend FixedNumber operator/(std::int64_t l, FixedNumber a) noexcept;
  // The float dividend loses its fraction first (toward zero), then divides as the integer form.
  friend FixedNumber operator/(float f, FixedNumber a) noexcept;
  // |f| < 0.000001 logs "/0" and gives 0; a divisor that truncates to raw 0 gives 0 without a log.
  friend FixedNumber operator/(FixedNumber a, float f) noexcept;
  // Remainder of the raw by i << 16 (32-bit), with the sign of the raw.
  friend FixedNumber operator%(FixedNumber a, int i) noexcept;

  // A + trunc((B - A) as a float * t).
  [[nodiscard]] static FixedNumber Lerp(FixedNumber a, FixedNumber b, float t) noexcept {
    return a.Plus(TruncToRaw(static_cast<float>(simfw::detail::WrapSub(b.m_Bits, a.m_Bits)) * t));
  }
  // A + (((B - A) * T) >> 16).
  [[nodiscard]] static constexpr FixedNumber Lerp(FixedNumber a, FixedNumber b, FixedNumber t) noexcept {
    return a + (b - a) * t;
  }
  [[nodiscard]] constexpr FixedNumber Abs() const noexcept { return m_Bits < 0 ? -*this : *this; }
  [[nodiscard]] static constexpr FixedNumber Abs(FixedNumber a) noexcept { return a.Abs(); }
  // floor(sqrt(A * 65536)) with the product in 64 bits and the root in double precision; a negative
  // argument, or one whose product wraps negative (|a| >= 2^31), gives 0.
  [[nodiscard]] FixedNumber Sqrt() const noexcept;
  [[nodiscard]] static FixedNumber Sqrt(FixedNumber a) noexcept { return a.Sqrt(); }
  [[nodiscard]] static constexpr FixedNumber Max(FixedNumber a, FixedNumber b) noexcept { return a.m_Bits < b.m_Bits ? b : a; }
  [[nodiscard]] static constexpr FixedNumber Min(FixedNumber a, FixedNumber b) noexcept { return b.m_Bits < a.m_Bits ? b : a; }

  // f * 65536 in single precision, truncated toward zero (the float constructor's raw).
  [[nodiscard]] static std::int64_t ScaleFloat(float f) noexcept { return TruncToRaw(f * 65536.0f); }
  // A float truncated toward zero to 64 bits: NaN gives 0, values out of range saturate.
  [[nodiscard]] static std::int64_t TruncToRaw(float value) noexcept;

 private:
  [[nodiscard]] static constexpr std::int64_t ShiftInt(int i) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(i) << Fix_Fracbits);
  }
  [[nodiscard]] static constexpr std::int64_t ShiftLong(std::int64_t l) noexcept {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(l) << Fix_Fracbits);
  }
  [[nodiscard]] static constexpr std::int64_t WrapMul(std::int64_t a, std::int64_t b) noexcept {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
  }
  [[nodiscard]] constexpr FixedNumber Plus(std::int64_t raw) const noexcept { return FromRaw(simfw::detail::WrapAdd(m_Bits, raw)); }
  [[nodiscard]] static constexpr FixedNumber Minus(std::int64_t a, std::int64_t b) noexcept { return FromRaw(simfw::detail::WrapSub(a, b)); }
  [[nodiscard]] float RawAsFloat() const noexcept { return static_cast<float>(m_Bits); }

  std::int64_t m_Bits = 0;
};

}  // namespace FrameSync
