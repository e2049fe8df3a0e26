#pragma once
// The steps a new role entity shares, whether it spawns for a joining player or as a dummy.
#include <cstdint>

#include "sim/record/Enums.h"
#include "sim/record/Record.h"

namespace simfw {
class Frame;
}

namespace Sim {

struct RoleBase;

// Who a new role is, from join data or a create command.
struct RoleIdentity {
  TeamFlag teamFlag = TeamFlag::None;
  std::int32_t teamIndex = 0;
  std::int32_t playerId = 0;
  RoleTypeEnum roleTypeEnum = RoleTypeEnum::FootBall;
  RoleStandPositionEnum roleStandPositionEnum = RoleStandPositionEnum::None;
};

// Sets the entity's PlayerID to `slot`, initialises its RoleBase, enters it in the player dictionary
// (unless the slot is there already) and copies the identity in. nullptr (logged) when the entity's
// template gave it no RoleBase.
RoleBase* AttachRole(simfw::Frame& frame, EntityHandle entity, PlayerSlot slot,
                     const RoleIdentity& identity) noexcept;

// Initialises the entity's state machine for `slot` and enters Idle.
void StartRoleMachine(simfw::Frame& frame, EntityHandle entity, PlayerSlot slot) noexcept;

}  // namespace Sim
