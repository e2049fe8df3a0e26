#pragma once
// MathFixed: sine, cosine and arcsine on FixedNumber from one 19-entry table of sines (0 to 90
// degrees in steps of 5), so every client of a lock-step match gets the same angles. Sin, Cos and
// Asin take and give radians, SinAngle and CosAngle take degrees. Every step is a FixedNumber
// operation with its own rounding (see FixedNumber.h), which is why SinAngle(90) is raw 65535.
// The table is constant data: nothing to set up, safe from any thread.

#include <array>

#include "framesync/math/FixedNumber.h"

namespace FrameSync {

class MathFixed {
 public:
  static constexpr int tabCount = 72;  // table steps per full turn
  static constexpr int kLastIndex = 18;
  // FixedNumber(3.1415927f).
  static constexpr FixedNumber PI = FixedNumber::FromRaw(205887);
  // The sines of 0, 5, ..., 90 degrees cut after four or five decimals, as FixedNumber(float) gives them.
  static constexpr std::array<FixedNumber, kLastIndex + 1> m_SinTab = {
      FixedNumber::FromRaw(0),     FixedNumber::FromRaw(5711),  FixedNumber::FromRaw(11379), FixedNumber::FromRaw(16961),
      FixedNumber::FromRaw(22414), FixedNumber::FromRaw(27696), FixedNumber::FromRaw(32768), FixedNumber::FromRaw(37589),
      FixedNumber::FromRaw(42125), FixedNumber::FromRaw(46340), FixedNumber::FromRaw(50203), FixedNumber::FromRaw(53683),
      FixedNumber::FromRaw(56755), FixedNumber::FromRaw(59395), FixedNumber::FromRaw(61583), FixedNumber::FromRaw(63302),
      FixedNumber::FromRaw(64539), FixedNumber::FromRaw(65286), FixedNumber::FromRaw(65536)};

  [[nodiscard]] static FixedNumber Sin(FixedNumber radians) noexcept;
  [[nodiscard]] static FixedNumber Cos(FixedNumber radians) noexcept;
  [[nodiscard]] static FixedNumber SinAngle(FixedNumber degrees) noexcept;
  [[nodiscard]] static FixedNumber CosAngle(FixedNumber degrees) noexcept;
  // 0 outside -1 .. 1.
  [[nodiscard]] static FixedNumber Asin(FixedNumber sine) noexcept;
  [[nodiscard]] static FixedNumber PiToAngel(FixedNumber radians) noexcept;
  [[nodiscard]] static constexpr FixedNumber Abs(FixedNumber x) noexcept { return x.Abs(); }
  [[nodiscard]] static FixedNumber Sqrt(FixedNumber x) noexcept { return x.Sqrt(); }
  // The table interpolated at position m; requires 0 <= m <= 18 (asserted).
  [[nodiscard]] static FixedNumber GetSinTab(FixedNumber m) noexcept;
  // Table arcsine in radians; requires 0 <= s <= 1.
  [[nodiscard]] static FixedNumber GetAsinTab(FixedNumber s) noexcept;
  // A table position brought into 0 .. 72 as adding or subtracting whole turns (72) would bring it:
  // negatives up into [0, 72), positives down into (0, 72]. One remainder instead of a loop.
  [[nodiscard]] static constexpr FixedNumber TurnIntoTable(FixedNumber m) noexcept {
    constexpr std::int64_t kTurn = std::int64_t{tabCount} << FixedNumber::Fix_Fracbits;
    const std::int64_t raw = m.GetValue();
    if (raw < 0) {
      return FixedNumber::FromRaw((raw % kTurn + kTurn) % kTurn);
    }
    return raw > kTurn ? FixedNumber::FromRaw((raw - 1) % kTurn + 1) : m;
  }
};

}  // namespace FrameSync
