#pragma once
// Ties a role entity to the slot whose input drives it.
#include <string_view>
#include <tuple>

#include "sim/record/Record.h"

namespace Sim {

struct PlayerID {
  static constexpr std::string_view kPrototypeName = "PlayerID_Prototype";

  PlayerSlot PlayerRef;

  static constexpr auto Fields() { return std::make_tuple(F("PlayerRef", &PlayerID::PlayerRef)); }
};

}  // namespace Sim
