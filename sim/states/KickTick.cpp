/*
 * Plays a kick out tick by tick: the clip end is tested first, then the event 0 trigger, and only
 * a trigger tick reaches the shot at ShotPower's speed.
 */
#include "sim/states/KickTick.h"

#include "sim/match/GameManager.h"
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

SimFixed ShotPower(const RoleRuntimeData& data, SimFixed shootScale) noexcept {
  // With shootPower 20, scale 0.5 and shootBallMinV 12, the product 10 is raised to 12.
  return SimFixed::Clamp(data.shootPower * shootScale, data.shootBallMinV, SimFixed::kMax);
}

void KickTick(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  GameManager* game = GameManager::GetInstance(frame);
  if (!role.Valid() || game == nullptr) return;
  if (role.ChangeAtClipEnd(frame, S::Idle)) return;
  if (!role.clock->OnAnimationTimeTriggerEvent(frame, 0)) return;
  if (!role.Holder() && !game->canPickBall) {
    role.ChangeState(frame, S::Idle);
    return;
  }
  role.role->ShootBall(frame, role.intents->shootDir, ShotPower(role.role->roleRuntimeData, role.intents->shootScale));
  // The ball has already left here, so an unallocated dictionary only skips the lifting of
  // pickBallMaxV.
  if (!game->playerEntityRefDic.IsAllocated()) return;
  for (const auto& entry : frame.ResolveDictionary(game->playerEntityRefDic)) {
    if (RoleBase* other = RoleBase::GetInstance(frame, entry.value)) other->roleRuntimeData.pickBallMaxV = SimFixed::kMax;
  }
}

bool HolderOnly(simfw::Frame& /*frame*/, const RoleStateContext& role) noexcept {
  return role.Valid() && role.Holder();
}

}  // namespace Sim::Custom::Logic::FSMAnimator
