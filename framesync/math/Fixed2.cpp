/*
 * Does the geometry of ground-plane vectors in fixed point: products and roots come from
 * FixedNumber, sines and arcsines from MathFixed, so results carry the rounding of both.
 */
#include "framesync/math/Fixed2.h"

#include <fmt/format.h>

#include "framesync/math/Fixed3.h"
#include "framesync/math/MathFixed.h"

namespace FrameSync {

Fixed3 operator*(Fixed2 a, Fixed2 b) noexcept { return {FixedNumber(), FixedNumber(), a.x * b.y - a.y * b.x}; }

Fixed2 Fixed2::Parse(FixedNumber degrees) noexcept { return {MathFixed::CosAngle(degrees), MathFixed::SinAngle(degrees)}; }

Fixed2 Fixed2::normalized() const noexcept {
  if (x.GetValue() == 0 && y.GetValue() == 0) {
    return zero;
  }
  // When both components are under 256 raw in size, their squares round to 0; the length is then 0
  // and both divisions log "/0" and give 0.
  const FixedNumber length = FixedNumber::Sqrt(x * x + y * y);
  return {x / length, y / length};
}

Fixed2 Fixed2::Rotate(FixedNumber degrees) const noexcept {
  const FixedNumber c = MathFixed::CosAngle(degrees);
  const FixedNumber s = MathFixed::SinAngle(degrees);
  return {c * x - y * s, c * y + x * s};
}

FixedNumber Fixed2::ToRotation() const noexcept {
  if (x.GetValue() == 0 && y.GetValue() == 0) {
    return FixedNumber::Zero();
  }
  const FixedNumber sine = normalized().y;
  if (x >= 0.0f) {
    return MathFixed::Asin(sine) / MathFixed::PI * 180;
  }
  // Asin covers only -90 .. 90, so the left half is mirrored through 180: (-1, 1) gives about -45
  // + 180 = 135.
  return MathFixed::Asin(-sine) / MathFixed::PI * 180 + 180;
}

std::string Fixed2::ToString() const { return fmt::format("{{{},{}}}", x.ToString(), y.ToString()); }

}  // namespace FrameSync
