#pragma once
// Reference to a player of the match: the raw value is the 0-based slot + 1, 0 = none. The frame's
// input table has kMaxPlayerSlots slots.
#include <cstdint>

namespace Sim {

inline constexpr int kMaxPlayerSlots = 20;

[[nodiscard]] constexpr bool IsValidSlot(int slot) noexcept { return slot >= 0 && slot < kMaxPlayerSlots; }

struct PlayerSlot {
  std::int32_t raw = 0;

  [[nodiscard]] static constexpr PlayerSlot FromSlot(int slot) noexcept { return PlayerSlot{slot + 1}; }
  // The 0-based slot; -1 for none.
  [[nodiscard]] constexpr int Slot() const noexcept { return raw - 1; }
  [[nodiscard]] constexpr bool IsNone() const noexcept { return raw == 0; }
  // Names one of the 20 slots of a match.
  [[nodiscard]] constexpr bool IsValid() const noexcept { return IsValidSlot(Slot()); }
  friend constexpr bool operator==(PlayerSlot, PlayerSlot) noexcept = default;
};

}  // namespace Sim
