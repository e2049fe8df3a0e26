#pragma once
// Locale-free parsing of numbers written as text (INI values, script texts, table cells): optional
// surrounding blanks and a leading sign, nothing else.
#include <charconv>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "framework/util/Result.h"

namespace Corvane {

// Space, tab, line feed, vertical tab, form feed, carriage return: the blanks of the "C" locale.
[[nodiscard]] constexpr bool IsBlank(char c) noexcept {
  return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

[[nodiscard]] constexpr std::string_view TrimBlanks(std::string_view text) noexcept {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The common shape of a whole number, an optional '-' (signed T only) and at most digits10 digits
// with nothing around them, read in one pass; nullopt for every other text, which ParseNumber reads
// (or refuses) the general way. Where it gives a value, ParseNumber gives the same one.
template <typename T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
[[nodiscard]] constexpr std::optional<T> ParsePlainInteger(std::string_view text) noexcept {
  const bool negative = std::is_signed_v<T> && !text.empty() && text.front() == '-';
  const std::size_t first = negative ? 1 : 0;
  const std::size_t count = text.size() - first;
  // digits10 digits always fit, so the sum below cannot overflow.
  if (count == 0 || count > static_cast<std::size_t>(std::numeric_limits<T>::digits10)) return std::nullopt;
  T value = 0;
  for (std::size_t i = first; i < text.size(); ++i) {
    const auto digit = static_cast<unsigned char>(text[i] - '0');
    if (digit > 9) return std::nullopt;
    value = static_cast<T>(value * 10 + digit);
  }
  return negative ? static_cast<T>(-value) : value;
}

// A whole decimal number (int, long) or a decimal / exponent form (float, double) that fits T.
template <typename T>
[[nodiscard]] Result<T> ParseNumber(std::string_view text) {
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    if (const std::optional<T> plain = ParsePlainInteger<T>(text)) return *plain;
  }
  std::string_view digits = TrimBlanks(text);
  if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
  T value{};
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec == std::errc::result_out_of_range) return Result<T>::Fail("value was too large or too small: " + std::string(text));
  if (ec != std::errc{} || end != digits.data() + digits.size() || digits.empty())
    return Result<T>::Fail("input string was not in a correct format: " + std::string(text));
  return value;
}

}  // namespace Corvane
