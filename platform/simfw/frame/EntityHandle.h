#pragma once
// Value id of an entity: slot index + version. All zero is "none"; live versions start at 1, so a
// handle kept past its entity's destruction never resolves to a later occupant of the same slot.
#include <cstdint>

namespace simfw {

struct EntityHandle {
  std::uint32_t index = 0;
  std::uint32_t version = 0;

  [[nodiscard]] static constexpr EntityHandle None() noexcept { return {}; }
  [[nodiscard]] constexpr bool IsNone() const noexcept { return index == 0 && version == 0; }
  [[nodiscard]] constexpr std::uint64_t Raw() const noexcept {
    return (static_cast<std::uint64_t>(version) << 32) | index;
  }
  friend constexpr bool operator==(EntityHandle, EntityHandle) noexcept = default;
};

}  // namespace simfw
