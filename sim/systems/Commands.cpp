// CommandCreateScarecrow, CommandDestoryScarecrow, CommandSendDataPassBallStopCheck (io/): their checks
// and what each does when CommandSystem runs it on its tick.
#include <spdlog/spdlog.h>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/SimTransform.h"
#include "sim/io/CommandCreateScarecrow.h"
#include "sim/io/CommandDestoryScarecrow.h"
#include "sim/io/CommandSendDataPassBallStopCheck.h"
#include "sim/match/GameManager.h"
#include "sim/match/PlayerState.h"
#include "sim/match/RoleBase.h"
#include "sim/match/RoleSetup.h"

namespace Sim {

bool CommandCreateScarecrow::IsValid() const {
  return IsMember(teamFlag, TeamFlag::BlueTeam) && IsMember(roleTypeEnum, RoleTypeEnum::Kestrovan) &&
         IsMember(roleStandPositionEnum, RoleStandPositionEnum::Back);
}

void CommandCreateScarecrow::Execute(simfw::Frame& frame) {
  const EntityHandle entity = frame.CreateEntity(kTemplatePath);
  if (entity.IsNone()) return;
  // The position is set before the role is attached and its machine started, so both steps find
  // the entity at createPos.
  if (auto* transform = frame.GetComponent<simfw::SimTransform>(entity)) transform->position = createPos;
  if (AttachRole(frame, entity, playerRef,
                 RoleIdentity{teamFlag, teamIndex, playerId, roleTypeEnum, roleStandPositionEnum}) ==
      nullptr) {
    return;
  }
  // Reached only with a role attached, since the machine's states work on that role.
  StartRoleMachine(frame, entity, playerRef);
}

// A holder lets go of the ball first, while its RoleBase still exists: the glue is undone, then
// the possession. Only then is the player removed, so the ball is not left tied to a role that is
// gone. Without a role in the slot the release is skipped.
void CommandDestoryScarecrow::Execute(simfw::Frame& frame) {
  GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr) return;
  const int slot = playerRef.Index();
  if (RoleBase* role = RoleBase::GetInstance(frame, game->GetPlayer(frame, slot));
      role != nullptr && role->HasBall()) {
    role->BindBall(frame, false);
    role->PickBall(frame, false);
  }
  game->DestoryPlayer(frame, slot);
}

void CommandSendDataPassBallStopCheck::Execute(simfw::Frame& frame) {
  GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr || !game->playerEntityRefDic.IsAllocated()) return;
  EntityHandle preventing;
  EntityHandle prevented;
  // The roster can list the two players in either order, so both handles are collected in one full
  // walk and the link is written afterwards. If two roles shared an id, the later one would win.
  for (const auto& entry : frame.ResolveDictionary(game->playerEntityRefDic)) {
    const RoleBase* role = RoleBase::GetInstance(frame, entry.value);
    if (role == nullptr) continue;
    if (role->playerId == playerId) preventing = entry.value;
    if (role->playerId == bePreventPlayerId) prevented = entry.value;
  }
  // When bePreventPlayerId matches nobody, the default handle is stored and replaces any earlier
  // target.
  if (PlayerState* state = PlayerState::GetInstance(frame, preventing))
    state->shootBallBePreventEntity = prevented;
}

}  // namespace Sim
