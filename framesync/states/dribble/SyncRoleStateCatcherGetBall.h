#pragma once
// SyncRoleStateCatcherGetBall (no RoleState of its own, never registered): a receiver on the bool
// "ZhanLiYuBeiQiangQiu" turning to the arriving ball. Once the ball is within GetBallDis (the full
// distance, height included) and may be picked, the local hero's stick comes back and the room is
// told 402; a ball nobody may pick that has nearly stopped (below 1 unit/s) sends the hero back to
// play instead.
#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncRoleStateBase.h"

namespace FrameSync {

class SyncRoleStateCatcherGetBall final : public SyncRoleStateBase {
 public:
  explicit SyncRoleStateCatcherGetBall(SyncRoleFSMMgr* fsm) : SyncRoleStateBase(fsm) {}
  void OnEnter() override;
  void OnStay() override;
  void OnExit() override { SetBool(RoleState::ZhanLiYuBeiQiangQiu, false); }

  float m_Speed = 4.6f;
  float m_Rotate = 11.0f;
  bool IsEnable = false;
  engine::Ref<LeadCtrl> lc;
};

}  // namespace FrameSync
