#pragma once
// The robbed hero. BeiQiangQiu: the ball's animator goes back to idle for every hero; the local
// hero's controls are off (UIFightPanel.DisbledAllOp) until the state ends (StartAllOp), and 0.8 s
// of net frames after the stored start it stops (104) with the joystick idle or walks (105) or, in
// the speed test, runs (106) on in the joystick's direction, repeating that choice every step.
// ZhanLiYuBeiQiangQiu: standing, about to be robbed; the local hero's joystick is on.
// QingZhu (no machine registers it): the celebration, back to standing at 85% of its clip.
#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncActionState.h"
#include "framesync/states/defence/SyncRoleStateMoveOn.h"

namespace FrameSync {

class SyncRoleStateBeiQiangQiu final : public SyncRoleStateMoveOn {
 public:
  static constexpr float kRobbedSeconds = 0.8f;

  explicit SyncRoleStateBeiQiangQiu(SyncRoleFSMMgr* fsm) noexcept
      : SyncRoleStateMoveOn(fsm, RoleState::BeiQiangQiu) {}
  void OnEnter() override;
  void OnStay() override;
  void OnExit() override;
};

class SyncRoleStateZhanLiYuBeiQiangQiu final : public SyncActionState {
 public:
  explicit SyncRoleStateZhanLiYuBeiQiangQiu(SyncRoleFSMMgr* fsm) noexcept
      : SyncActionState(fsm, RoleState::ZhanLiYuBeiQiangQiu) {}
  void OnEnter() override;

  engine::Ref<LeadCtrl> lc;
};

class SyncRoleStateQingZhu final : public SyncActionState {
 public:
  static constexpr float kEndAt = 0.85f;

  explicit SyncRoleStateQingZhu(SyncRoleFSMMgr* fsm) noexcept : SyncActionState(fsm, RoleState::QingZhu) {}
  void OnStay() override;
};

}  // namespace FrameSync
