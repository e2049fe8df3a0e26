// RoleBase: picking up and binding the ball, and where a bound ball sits.
#include <spdlog/spdlog.h>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/SimBody.h"
#include "sim/io/Events.h"
#include "sim/match/GameManager.h"
#include "sim/match/PlayerID.h"
#include "sim/match/RoleBase.h"

namespace Sim {

bool RoleBase::PickBall(simfw::Frame& frame, bool pick) noexcept {
  GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr) return true;
  if (pick) {
    // BindBall refuses a role without this flag, so a role must pick the ball before it can bind
    // it.
    roleRuntimeData.football = SimBool::From(true);
    const PlayerID* id = frame.GetComponent<PlayerID>(playerEntityRef);
    const int slot = id == nullptr ? playerRef.Index() : id->PlayerRef.Index();
    game->ChangeFootBallRight(frame, slot);
    // Read after ChangeFootBallRight has run, so the order of these two statements decides which
    // slot is compared.
    if (game->afterFootballRight != slot) roleRuntimeData.runPower = roleRuntimeData.runMaxPower;
  } else {
    roleRuntimeData.football = SimBool{};
    // Here -1 stands for no slot. bindBall is not cleared, so a glued ball must be unbound first:
    // afterwards BindBall(false) would stop at its ownership test.
    game->ChangeFootBallRight(frame, -1);
    Raise<EventFSMBallAnimator>(frame, 1);
  }
  return true;
}

bool RoleBase::BindBall(simfw::Frame& frame, bool bind) noexcept {
  if (!roleRuntimeData.football || static_cast<bool>(roleRuntimeData.bindBall) == bind) return false;
  roleRuntimeData.bindBall = SimBool::From(bind);
  GameManager* game = GameManager::GetInstance(frame);
  // The flag has already changed here, so the caller still gets true although no body or statistic
  // was touched.
  if (game == nullptr) return true;
  // A glued ball follows the foot point; its body rests until it is let go.
  if (auto* body = frame.GetComponent<simfw::SimBody>(game->football)) {
    body->SetEnabled(!bind);
    if (bind) {
      // Motion is cleared while the body rests, so the ball does not resume an old velocity when
      // it is enabled again.
      body->velocity = SimVector3{};
      body->angularVelocity = SimVector3{};
    }
  }
  if (!bind || !frame.IsVerified()) return true;
  const std::int32_t previousId = game->CurPlayerId;
  const TeamFlag previousTeam = game->CurTeamFlag;
  // The old holder is saved before being overwritten. With CurPlayerId 7 and playerId 9,
  // PrePlayerId becomes 7, CurPlayerId 9, and the event reports 7.
  game->PrePlayerId = previousId;
  game->PreTeamFlag = previousTeam;
  game->CurPlayerId = playerId;
  game->CurTeamFlag = teamFlag;
  // Id 0 counts as no earlier holder, and the same player binding again is no pass. A change
  // between teams does raise the event, which carries both teams.
  if (previousId != 0 && previousId != playerId) {
    Raise<EventPassBallSuccess>(frame, previousId, static_cast<std::int32_t>(previousTeam),
                                static_cast<std::int32_t>(teamFlag));
  }
  return true;
}

SimVector3 RoleBase::GetBindBallPoint(simfw::Frame& frame) noexcept {
  const auto* transform = frame.GetComponent<simfw::SimTransform>(playerEntityRef);
  if (transform == nullptr) return {};
  // The offset is in the role's own space, so it turns with the role.
  return transform->position + transform->rotation * roleRuntimeData.bindBallPointOffset;
}

void RoleBase::ToBindBall(simfw::Frame& frame) noexcept {
  if (!roleRuntimeData.bindBall) return;
  GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr) return;
  auto* ball = frame.GetComponent<simfw::SimTransform>(game->football);
  const auto* role = frame.GetComponent<simfw::SimTransform>(playerEntityRef);
  if (ball == nullptr || role == nullptr) {
    spdlog::error("ball or role of slot {} has no transform", playerRef.Index());
    return;
  }
  // The position snaps while the rotation only blends: a tick of 1/60 s gives a weight of 0.1, and
  // ticks of 1/6 s or longer turn the ball fully.
  ball->position = GetBindBallPoint(frame);
  const SimQuaternion facing = SimQuaternion::LookRotation(role->rotation * SimVector3::kForward);
  ball->rotation =
      SimQuaternion::LerpUnclamped(ball->rotation, facing, SimFixed::Clamp01(frame.DeltaTime() * 6));
}

}  // namespace Sim
