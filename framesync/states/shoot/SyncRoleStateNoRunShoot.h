#pragma once
// The standing shots the machine registers. NoRunShoot: nothing at entry (not even its bool) and
// nothing per step; its exit turns its bool off, gives the local hero's joystick back and plays the
// animator at normal speed again. NoRunSlowShoot: only its bool. The kick itself is the scripts'
// (CtrlBase::ShootBall).
#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncActionState.h"

namespace FrameSync {

class SyncRoleStateNoRunShoot final : public SyncActionState {
 public:
  explicit SyncRoleStateNoRunShoot(SyncRoleFSMMgr* fsm) noexcept : SyncActionState(fsm, RoleState::NoRunShoot) {}
  void OnEnter() override {}
  void OnExit() override;
};

class SyncRoleStateNoRunSlowShoot final : public SyncActionState {
 public:
  explicit SyncRoleStateNoRunSlowShoot(SyncRoleFSMMgr* fsm) noexcept
      : SyncActionState(fsm, RoleState::NoRunSlowShoot) {}
  void OnEnter() override;

  engine::Ref<LeadCtrl> lc;
};

}  // namespace FrameSync
