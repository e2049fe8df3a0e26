/*
 * Computes sine, cosine and arcsine from one quarter-turn table of sines. Sin folds an angle into
 * that quarter by symmetry, Cos is Sin a quarter turn ahead, and Asin searches the same table in
 * reverse. The degree forms convert to radians first.
 */
#include "framesync/math/MathFixed.h"

#include <cassert>

namespace FrameSync {

FixedNumber MathFixed::GetSinTab(FixedNumber m) noexcept {
  const int i = m.ToInt();
  assert(i >= 0 && i <= kLastIndex);
  // The last entry has no successor to interpolate with.
  if (i == kLastIndex) {
    return m_SinTab[kLastIndex];
  }
  const auto index = static_cast<std::size_t>(i);
  return FixedNumber::Lerp(m_SinTab[index], m_SinTab[index + 1], m - FixedNumber(i));
}

FixedNumber MathFixed::Sin(FixedNumber radians) noexcept {
  // The angle in table steps, 72 per turn.
  const FixedNumber m = TurnIntoTable(radians * tabCount / 2 / PI);
  if (m >= 0.0f && m <= 18.0f) {
    return GetSinTab(m);
  }
  if (m > 18.0f && m < 36.0f) {
    // The second quarter mirrors the first: 100 degrees is step 20, read at step 16, which is 80
    // degrees.
    return GetSinTab(18 - (m - 18));
  }
  if (m >= 36.0f && m < 54.0f) {
    return -GetSinTab(m - 36);
  }
  if (m >= 54.0f && m < 72.0f) {
    return -GetSinTab(72 - m);
  }
  return FixedNumber::Zero();
}

FixedNumber MathFixed::Cos(FixedNumber radians) noexcept { return Sin(radians + PI / 2); }

FixedNumber MathFixed::SinAngle(FixedNumber degrees) noexcept { return Sin(degrees / 180 * PI); }

FixedNumber MathFixed::CosAngle(FixedNumber degrees) noexcept { return Cos(degrees / 180 * PI); }

FixedNumber MathFixed::Asin(FixedNumber sine) noexcept {
  if (sine < -1.0f || sine > 1.0f) {
    return FixedNumber::Zero();
  }
  return sine >= 0.0f ? GetAsinTab(sine) : -GetAsinTab(-sine);
}

FixedNumber MathFixed::GetAsinTab(FixedNumber s) noexcept {
  // Scans down for the highest entry strictly below s. The entry after it is then at least s, so
  // high - low is never 0 in the division below.
  int below = kLastIndex;
  while (below >= 0 && !(m_SinTab[static_cast<std::size_t>(below)] < s)) {
    --below;
  }
  if (below < 0) {
    return FixedNumber::Zero();
  }
  FixedNumber position(kLastIndex);
  if (below != kLastIndex) {
    const FixedNumber low = m_SinTab[static_cast<std::size_t>(below)];
    const FixedNumber high = m_SinTab[static_cast<std::size_t>(below) + 1];
    position = FixedNumber::Lerp(FixedNumber(below), FixedNumber(below + 1), (s - low) / (high - low));
  }
  // Position kLastIndex stands for a quarter turn, so a third of it gives PI / 6, or 30 degrees.
  return position / kLastIndex * (PI / 2);
}

FixedNumber MathFixed::PiToAngel(FixedNumber radians) noexcept { return radians / PI * 180; }

}  // namespace FrameSync
