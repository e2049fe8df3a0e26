/*
 * Turns doubles and decimal text into SimFixed raw values, truncating toward zero. The two differ
 * outside the range: FromDouble saturates, while Parse refuses the text. Parse works in integers
 * throughout, so its result does not depend on floating-point rounding.
 */
#include "platform/fixed/SimFixed.h"

#include <cmath>

namespace simfw {

SimFixed SimFixed::FromDouble(double value) noexcept {
  if (std::isnan(value)) {
    return kZero;
  }
  const double scaled = std::trunc(value * static_cast<double>(kOneRaw));
  // 2^63 is exactly representable; anything at or beyond it saturates.
  constexpr double kLimit = 9223372036854775808.0;
  if (scaled >= kLimit) {
    return kMax;
  }
  // Exactly -2^63 fits and goes on to the cast; values beyond either limit, infinities included,
  // must not reach it, as that conversion is undefined.
  if (scaled < -kLimit) {
    return kMin;
  }
  return SimFixed{static_cast<std::int64_t>(scaled)};
}

std::optional<SimFixed> SimFixed::Parse(std::string_view text) noexcept {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const std::size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
  // Accepts "5." and ".5", but not "", "-" or ".".
  if (whole.empty() && fraction.empty()) {
    return std::nullopt;
  }
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };

  // Magnitude in raw units, kept below 2^64 so both signs' limits can be checked at the end.
  detail::Uint128 magnitude = 0;
  for (const char c : whole) {
    if (!isDigit(c)) {
      return std::nullopt;
    }
    magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    // Checked per digit, so long input cannot overflow the 128-bit value.
    if (magnitude > (detail::Uint128{1} << 48)) {
      return std::nullopt;
    }
  }
  magnitude <<= kFractionBits;

  // 18 fraction digits decide the truncated raw: every multiple of 2^-16 has at most 16 digits.
  std::uint64_t digits = 0;
  std::uint64_t scale = 1;
  for (std::size_t i = 0; i < fraction.size(); ++i) {
    if (!isDigit(fraction[i])) {
      return std::nullopt;
    }
    if (i < 18) {
      digits = digits * 10 + static_cast<unsigned>(fraction[i] - '0');
      scale *= 10;
    }
  }
  // For "1.5" this adds 5 * 65536 / 10 = 32768 to 65536, giving 98304.
  magnitude += static_cast<detail::Uint128>(digits) * kOneRaw / scale;

  const detail::Uint128 limit = negative ? detail::Uint128{1} << 63 : (detail::Uint128{1} << 63) - 1;
  if (magnitude > limit) {
    return std::nullopt;
  }
  const auto value = static_cast<std::int64_t>(static_cast<std::uint64_t>(magnitude));
  // A magnitude of 2^63 converts to INT64_MIN, and the wrapping negation leaves it there, giving
  // kMin.
  return SimFixed{negative ? detail::WrapSub(0, value) : value};
}

}  // namespace simfw
