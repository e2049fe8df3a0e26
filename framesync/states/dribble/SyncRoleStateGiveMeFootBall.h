#pragma once
// Calling for the ball while running, walking or standing (no instance is registered; their ids
// stay unregistered). Each plays "GiveMeFootBall" on animator layer 1 and, on the local hero:
// traps (TingQiuRun) a ball in ground reach whose height is strictly below GetBallHigh, and when
// the call's clip has played to its end goes on: the run to AnyDirForwardFastMove, the walk and
// the stand back to play. Run and walk move along the stick (speeds from the match configuration);
// the run stops to ZhanLiYuBeiQiangQiu on a released stick, the walk becomes the stand, the stand a
// walk on a moved stick.
#include <string>

#include "framesync/states/SyncRoleStateBase.h"

namespace FrameSync {

class SyncRoleStateGiveMeFootBallBase : public SyncRoleStateBase {
 public:
  SyncRoleStateGiveMeFootBallBase(SyncRoleFSMMgr* fsm, RoleState member)
      : SyncRoleStateBase(fsm), roleState(RoleStateName(member)) {}
  void OnEnter() override;
  void OnExit() override { SetBool(roleState, false); }

  std::string roleState;

 protected:
  // Along the stick at `speed` and turning at `rotate`, as run and walk do.
  void MoveAlong(engine::Vector3 d, float speed, float rotate) const;
  // Changes to TingQiuRun when the ball can be trapped; true when it did.
  bool TrapWhenLow() const;
  // The call's clip on layer 1, copied into CurrRoleAnimatorStateInfo; null when another plays.
  const engine::AnimatorStateInfo* CallClip();
};

class SyncRoleStateGiveMeFootBallRun final : public SyncRoleStateGiveMeFootBallBase {
 public:
  explicit SyncRoleStateGiveMeFootBallRun(SyncRoleFSMMgr* fsm)
      : SyncRoleStateGiveMeFootBallBase(fsm, RoleState::GiveMeFootBallRun) {}
  void OnStay() override;

  float m_Count = 0.0f;
};

class SyncRoleStateGiveMeFootBallWalk final : public SyncRoleStateGiveMeFootBallBase {
 public:
  explicit SyncRoleStateGiveMeFootBallWalk(SyncRoleFSMMgr* fsm)
      : SyncRoleStateGiveMeFootBallBase(fsm, RoleState::GiveMeFootBallWalk) {}
  void OnStay() override;
};

class SyncRoleStateGiveMeFootBallStand final : public SyncRoleStateGiveMeFootBallBase {
 public:
  explicit SyncRoleStateGiveMeFootBallStand(SyncRoleFSMMgr* fsm)
      : SyncRoleStateGiveMeFootBallBase(fsm, RoleState::GiveMeFootBallStand) {}
  void OnStay() override;
};

}  // namespace FrameSync
