#pragma once
// The argument of every role-state operation: the role's slot and entity. Members in serialised
// order.
#include <cstdint>
#include <tuple>

#include "sim/record/Record.h"

namespace Sim {

struct PlayerFSMRef {
  PlayerSlot playerRef;
  std::int32_t pad = 0;  // always zero
  EntityHandle playerEntityRef;

  static constexpr auto Fields() {
    return std::make_tuple(F("playerRef", &PlayerFSMRef::playerRef),
                           F("playerEntityRef", &PlayerFSMRef::playerEntityRef));
  }
};

}  // namespace Sim
