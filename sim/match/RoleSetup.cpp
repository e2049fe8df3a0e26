/*
 * Turns a bare entity into a playing role in two separate calls, one for its data and one for its
 * state machine. Both log and give up when the needed component is missing, but only AttachRole
 * tells its caller.
 */
#include "sim/match/RoleSetup.h"

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/Frame.h"
#include "sim/fsm/QFSMAnimatorManager.h"
#include "sim/match/GameManager.h"
#include "sim/match/PlayerID.h"
#include "sim/match/RoleBase.h"

namespace Sim {

RoleBase* AttachRole(simfw::Frame& frame, EntityHandle entity, PlayerSlot slot,
                     const RoleIdentity& identity) noexcept {
  // Set before the RoleBase lookup, so the entity carries the PlayerID even when nullptr is
  // returned.
  frame.SetComponent(entity, PlayerID{slot});
  RoleBase* role = RoleBase::GetInstance(frame, entity);
  if (role == nullptr) {
    spdlog::error("role template for slot {} has no RoleBase", slot.Index());
    return nullptr;
  }
  role->Init(frame, slot, entity);
  if (GameManager* game = GameManager::GetInstance(frame)) game->AddPlayer(frame, entity, slot.Index());
  // The identity is copied after Init and AddPlayer, so these values replace whatever Init put in
  // the five fields.
  role->teamFlag = identity.teamFlag;
  role->teamIndex = identity.teamIndex;
  role->playerId = identity.playerId;
  role->roleTypeEnum = identity.roleTypeEnum;
  role->roleStandPositionEnum = identity.roleStandPositionEnum;
  return role;
}

void StartRoleMachine(simfw::Frame& frame, EntityHandle entity, PlayerSlot slot) noexcept {
  QFSMAnimatorManager* machine = QFSMAnimatorManager::GetInstance(frame, entity);
  if (machine == nullptr) {
    spdlog::error("role of slot {} has no state machine", slot.Index());
    return;
  }
  // Init comes first so that the machine knows its frame, entity and slot before it enters a
  // state.
  machine->Init(frame, entity, slot);
  machine->ChangeState(frame, QFSMAnimatorEnum::Idle);
}

}  // namespace Sim
