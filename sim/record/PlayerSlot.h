#pragma once
// Player references: the 0-based slot (0..19: dictionary keys, timer names, the input table index,
// signal arguments) and the framework's PlayerSlot (raw = slot + 1, 0 = none: PlayerID, RoleBase and
// event fields).
#include "platform/simfw/frame/FrameGlobals.h"
#include "platform/simfw/frame/PlayerSlot.h"

namespace Sim {

using simfw::PlayerSlot;

inline constexpr int kMaxPlayerSlots = simfw::kMaxPlayers;

// Names one of the 20 slots of a match.
[[nodiscard]] constexpr bool IsValidSlot(int slot) noexcept { return slot >= 0 && slot < kMaxPlayerSlots; }

}  // namespace Sim
