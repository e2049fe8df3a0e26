#pragma once
// SimBool: the simulation's boolean, a 32-bit 0 / 1 value (no padding, hashes bytewise).

#include <cstdint>

namespace simfw {

struct SimBool {
  std::int32_t value = 0;

  [[nodiscard]] static constexpr SimBool From(bool b) noexcept { return SimBool{b ? 1 : 0}; }
  [[nodiscard]] constexpr explicit operator bool() const noexcept { return value != 0; }
  constexpr bool operator==(const SimBool&) const noexcept = default;
};

}  // namespace simfw
