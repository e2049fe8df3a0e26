/*
 * Carries out the FixedNumber operations that need a guard: division, remainder, square root and
 * the cut from float to integer. A fixed-point divisor needs the dividend scaled up first, an
 * integer one does not. Divisors of zero all end in the same logged 0, so the simulation runs on.
 */
#include "framesync/math/FixedNumber.h"

#include <cmath>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace FrameSync {
namespace {

FixedNumber DivideByZero() {
  spdlog::error("/0");
  return FixedNumber::Zero();
}

// n / d toward zero; the one quotient that does not fit (min / -1) wraps to min.
std::int64_t Quotient(std::int64_t n, std::int64_t d) noexcept {
  // The plain quotient min / -1 would overflow, which is undefined, so -1 is handled as a wrapping
  // negation.
  return d == -1 ? simfw::detail::WrapSub(0, n) : n / d;
}

std::int64_t ShiftedLeft(std::int64_t value, int bits) noexcept {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(value) << bits);
}

// (whole << 32) / b, where whole must lie in the 32-bit range for the quotient to mean anything.
FixedNumber WholeOver(std::int64_t whole, FixedNumber b) {
  if (b.GetValue() == 0) {
    return DivideByZero();
  }
  // Beyond 32 bits the shift below would push out high bits, so the result is 0, without a log.
  if (whole < INT32_MIN || whole > INT32_MAX) {
    return FixedNumber::Zero();
  }
  // Of the 32 bits, 16 cancel the divisor's scale and 16 scale the result: 1 / 2.0 is 2^32 /
  // 131072 = 32768, which is 0.5.
  return FixedNumber::FromRaw(Quotient(ShiftedLeft(whole, 32), b.GetValue()));
}

}  // namespace

std::int64_t FixedNumber::TruncToRaw(float value) noexcept {
  constexpr float kTwoTo63 = 9223372036854775808.0f;
  if (std::isnan(value)) {
    return 0;
  }
  // 2^63 no longer fits but -2^63 does, hence >= here and < below; casting a float that does not
  // fit would be undefined.
  if (value >= kTwoTo63) {
    return INT64_MAX;
  }
  if (value < -kTwoTo63) {
    return INT64_MIN;
  }
  return static_cast<std::int64_t>(value);
}

std::string FixedNumber::ToString() const {
  return fmt::format("{:.15g}", static_cast<double>(m_Bits) / 65536.0);
}

engine::Quaternion FixedNumber::ToEngineRotation() const noexcept { return engine::Quaternion::Euler(0.0f, -ToFloat(), 0.0f); }

FixedNumber FixedNumber::Sqrt() const noexcept {
  // The extra 16 bits keep the root in raw scale: 4.0 is raw 2^18, shifted 2^34, root 2^17, which
  // is 2.0.
  const std::int64_t scaled = ShiftedLeft(m_Bits, Fix_Fracbits);
  if (m_Bits < 0 || scaled < 0) {
    return Zero();
  }
  return FromRaw(static_cast<std::int64_t>(std::sqrt(static_cast<double>(scaled))));
}

FixedNumber operator/(FixedNumber a, FixedNumber b) noexcept {
  if (b.m_Bits == 0) {
    return DivideByZero();
  }
  return FixedNumber::FromRaw(Quotient(ShiftedLeft(a.m_Bits, FixedNumber::Fix_Fracbits), b.m_Bits));
}

FixedNumber operator/(FixedNumber a, int i) noexcept {
  if (i == 0) {
    return DivideByZero();
  }
  return FixedNumber::FromRaw(Quotient(a.m_Bits, i));
}

FixedNumber operator/(FixedNumber a, std::int64_t l) noexcept {
  if (l == 0) {
    return DivideByZero();
  }
  return FixedNumber::FromRaw(Quotient(a.m_Bits, l));
}

FixedNumber operator/(int i, FixedNumber a) noexcept { return WholeOver(i, a); }

FixedNumber operator/(std::int64_t l, FixedNumber a) noexcept { return WholeOver(l, a); }

FixedNumber operator/(float f, FixedNumber a) noexcept { return WholeOver(FixedNumber::TruncToRaw(f), a); }

FixedNumber operator/(FixedNumber a, float f) noexcept {
  if (f > -0.000001f && f < 0.000001f) {
    return DivideByZero();
  }
  // A divisor can pass the test above and still scale to 0: 0.00001f * 65536 is about 0.66.
  const std::int64_t divisor = FixedNumber::ScaleFloat(f);
  if (divisor == 0) {
    return FixedNumber::Zero();
  }
  return FixedNumber::FromRaw(Quotient(ShiftedLeft(a.m_Bits, FixedNumber::Fix_Fracbits), divisor));
}

FixedNumber operator%(FixedNumber a, int i) noexcept {
  const std::int64_t divisor = FixedNumber::ShiftInt(i);
  if (divisor == 0) {
    return DivideByZero();
  }
  return FixedNumber::FromRaw(a.m_Bits % divisor);  // divisor is a multiple of 65536, never -1
}

}  // namespace FrameSync
