#pragma once
// Value ids of the world's bodies and colliders: slot index + generation. All zero is "none"; live
// generations start at 1 and grow when a slot is freed, so an id kept past its object's
// destruction never resolves to a later occupant of the same slot. Ids survive snapshot / restore.
#include <cstdint>

namespace physfix {

template <class Tag>
struct PhysId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  [[nodiscard]] constexpr bool IsNone() const noexcept { return generation == 0; }
  friend constexpr bool operator==(PhysId, PhysId) noexcept = default;
};

using PhysBodyId = PhysId<struct PhysBodyTag>;
using PhysColliderId = PhysId<struct PhysColliderTag>;

}  // namespace physfix
