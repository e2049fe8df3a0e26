#pragma once
// Engine-internal: numbers of the JSON forms (bundle assets, prefs) read with their type and range
// checked. The library's get<int>() and get<float>() convert any number, and one such as 1e300 or
// 2^40 does not fit: the conversion would be undefined, wrap, or give an infinity that no JSON text
// can hold when the value is written back.
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The integer `value` holds; throws std::runtime_error naming `what` when it holds anything else
// (a fraction or exponent form included) or an integer outside Int.
template <class Int>
[[nodiscard]] Int JsonInt(const nlohmann::json& value, std::string_view what) {
  using Limits = std::numeric_limits<Int>;
  if (value.is_number_unsigned()) {
    if (const auto n = value.get<std::uint64_t>(); n <= static_cast<std::uint64_t>(Limits::max())) {
      return static_cast<Int>(n);
    }
  } else if (value.is_number_integer()) {
    if (const auto n = value.get<std::int64_t>(); n >= Limits::min() && n <= Limits::max()) {
      return static_cast<Int>(n);
    }
  }
  throw std::runtime_error(std::string(what) + " must be an integer from " + std::to_string(Limits::min()) +
                           " to " + std::to_string(Limits::max()) + ", not " + value.dump());
}

// The number `value` holds as a float (rounded to the nearest); throws std::runtime_error naming
// `what` when it holds anything else or a number beyond the float range.
[[nodiscard]] inline float JsonFloat(const nlohmann::json& value, std::string_view what) {
  if (value.is_number()) {
    if (const auto n = value.get<double>(); std::abs(n) <= std::numeric_limits<float>::max()) {
      return static_cast<float>(n);
    }
  }
  throw std::runtime_error(std::string(what) + " must be a number within the float range, not " + value.dump());
}

}  // namespace engine
