#pragma once
// A player slot as the simulation stores it in components and events: raw = 0-based slot + 1, so
// raw 0 is "no player".
#include <cstdint>
#include <string>

namespace simfw {

struct PlayerSlot {
  std::int32_t raw = 0;

  [[nodiscard]] static constexpr PlayerSlot FromIndex(int slot) noexcept { return PlayerSlot{slot + 1}; }
  // The 0-based slot; -1 for none and for a raw no slot has (a decoded command may carry any raw,
  // and raw - 1 would overflow at the lowest).
  [[nodiscard]] constexpr int Index() const noexcept { return raw > 0 ? raw - 1 : -1; }
  [[nodiscard]] constexpr bool IsNone() const noexcept { return raw == 0; }
  // "[Player:{slot}]" with the 0-based slot, or "[Player:None]".
  [[nodiscard]] std::string ToString() const {
    if (IsNone()) return "[Player:None]";
    std::string text = "[Player:";
    text += std::to_string(Index());
    text += ']';
    return text;
  }
  friend constexpr bool operator==(PlayerSlot, PlayerSlot) noexcept = default;
};

}  // namespace simfw
