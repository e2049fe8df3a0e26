/*
 * Turns a slot's join data into a playable role in a fixed order: entity, identity, kick-off
 * placement, state machine, timers. The checks ahead of CreateEntity turn away a bad slot, a slot
 * that already has a role and absent data before anything is spawned. The timers are made by
 * whoever handles the InitOpTimer signal, not here.
 */
#include "sim/systems/InitPlayerSystem.h"

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/SimTransform.h"
#include "sim/io/RuntimePlayer.h"
#include "sim/io/Signals.h"
#include "sim/match/GameManager.h"
#include "sim/match/PlayerID.h"
#include "sim/match/RoleBase.h"
#include "sim/match/RoleSetup.h"

namespace Sim::Custom::System {

namespace {

[[nodiscard]] bool SlotHasRole(simfw::Frame& frame, int slot) {
  for (auto [entity, id] : frame.Filter<PlayerID>()) {
    if (id->PlayerRef.Index() == slot) return true;
  }
  return false;
}

}  // namespace

void InitPlayerSystem::PlayerDataArrived(simfw::Frame& frame, int slot) {
  if (!IsValidSlot(slot)) {
    spdlog::error("join data for slot {} outside the 20 slots ignored", slot);
    return;
  }
  if (SlotHasRole(frame, slot)) return;
  const RuntimePlayer* player = frame.GetPlayerData<RuntimePlayer>(slot);
  GameManager* game = GameManager::GetInstance(frame);
  if (player == nullptr || game == nullptr) return;
  const EntityHandle entity = frame.CreateEntity(kRoleTemplatePath);
  if (entity.IsNone()) return;
  const PlayerSlot ref = PlayerSlot::FromIndex(slot);
  RoleBase* role = AttachRole(frame, entity, ref,
                              RoleIdentity{player->teamFlag, player->teamIndex, player->playerId,
                                           player->roleTypeEnum, player->roleStandPositionEnum});
  if (role == nullptr) return;
  role->formation = Formation::None;
  // The role's own side, even after half time.
  game->PlaceForKickOff(frame, *role, role->teamFlag);
  StartRoleMachine(frame, entity, ref);
  // Raised last because the timer system's handler looks the slot's role up through the match
  // state and takes the timer lengths from its RoleData; with no role there, it logs an error and
  // makes none.
  frame.Signal(&ISignalInitOpTimer::InitOpTimer, slot);
}

}  // namespace Sim::Custom::System
