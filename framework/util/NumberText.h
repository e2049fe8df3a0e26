#pragma once
// Locale-free parsing of numbers written as text (INI values, script texts): optional surrounding
// blanks and a leading sign, nothing else.
#include <cctype>
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "framework/util/Result.h"

namespace Corvane {

[[nodiscard]] inline std::string_view TrimBlanks(std::string_view text) noexcept {
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A whole decimal number (int, long) or a decimal / exponent form (float, double) that fits T.
template <typename T>
[[nodiscard]] Result<T> ParseNumber(std::string_view text) {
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
