/*
 * Converts PhysFixed from double and to text, and computes its sines, cosines and arc tangents.
 * Angles are reduced with integer arithmetic to a 32-bit phase, a fraction of one turn, which
 * wide::SinPhase evaluates. Sine works on the magnitude and puts the sign back afterwards; cosine
 * needs no sign because it is even.
 */
#include "platform/physfix/PhysFixed.h"

#include <cmath>

#include <fmt/format.h>

namespace physfix {
namespace {

constexpr std::uint64_t kDegreesPerTurn = 360;
constexpr std::int64_t kDegreesPerRadianQ32 = 246083499208;  // round(180 / pi * 2^32)

// Phase (fraction of a turn in 32 bits) of |radians| with 32 fraction bits: times 2^64 / (2 pi).
std::uint32_t PhaseOfRadians(std::uint64_t magnitude) noexcept {
  constexpr std::uint64_t kTurnsPerRadianQ64 = 2935890503282001226;  // round(2^64 / (2 pi))
  // The product has 96 fraction bits. Shifting by 64 leaves 32, and the narrowing cast then drops
  // the whole turns.
  return static_cast<std::uint32_t>((static_cast<wide::Uint128>(magnitude) * kTurnsPerRadianQ64) >> 64);
}

// Phase of |degrees| with 32 fraction bits: whole turns dropped exactly, then the rest of a turn.
std::uint32_t PhaseOfDegrees(std::uint64_t magnitude) noexcept {
  constexpr std::uint64_t kTurn = kDegreesPerTurn << PhysFixed::kFractionBits;
  // The remainder is below 360 * 2^32, so the quotient fits in 32 bits: 90 degrees gives 2^30, a
  // quarter turn.
  return static_cast<std::uint32_t>((magnitude % kTurn) / kDegreesPerTurn);
}

PhysFixed Signed(std::int64_t value, bool negative) noexcept { return PhysFixed::FromRaw(negative ? -value : value); }

}  // namespace

PhysFixed PhysFixed::FromDouble(double value) noexcept {
  if (std::isnan(value)) {
    return kZero;
  }
  const double scaled = std::trunc(value * static_cast<double>(kOneRaw));
  constexpr double kLimit = 9223372036854775808.0;  // 2^63, exactly representable
  // 2^63 itself does not fit, hence >=, while -2^63 does, hence the strict < below. Casting an
  // out-of-range double would be undefined.
  if (scaled >= kLimit) {
    return kMax;
  }
  return scaled < -kLimit ? kMin : PhysFixed{static_cast<std::int64_t>(scaled)};
}

std::string PhysFixed::ToString() const { return fmt::format("{:.15g}", AsDouble()); }

PhysFixed PhysFixed::Sin(PhysFixed radians) noexcept {
  return Signed(wide::SinPhase(PhaseOfRadians(wide::UnsignedAbs(radians.raw))), radians.raw < 0);
}

PhysFixed PhysFixed::Cos(PhysFixed radians) noexcept {
  return FromRaw(wide::SinPhase(wide::CosPhase(PhaseOfRadians(wide::UnsignedAbs(radians.raw)))));
}

PhysFixed PhysFixed::SinDegrees(PhysFixed degrees) noexcept {
  return Signed(wide::SinPhase(PhaseOfDegrees(wide::UnsignedAbs(degrees.raw))), degrees.raw < 0);
}

PhysFixed PhysFixed::CosDegrees(PhysFixed degrees) noexcept {
  return FromRaw(wide::SinPhase(wide::CosPhase(PhaseOfDegrees(wide::UnsignedAbs(degrees.raw)))));
}

PhysFixed PhysFixed::Atan2Degrees(wide::Int128 y, wide::Int128 x) noexcept {
  const std::int64_t radiansQ40 = wide::Atan2Q40(y, x);
  return FromRaw(wide::Wrap64(wide::RoundShift(static_cast<wide::Int128>(radiansQ40) * kDegreesPerRadianQ32, wide::kAngleBits)));
}

}  // namespace physfix
