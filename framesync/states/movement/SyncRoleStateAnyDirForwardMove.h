#pragma once
// The walk ("AnyDirForwardMove") and the run ("AnyDirForwardFastMove"): they only switch their
// animator bool and reset their flags; whoever drives the room (the scripts) moves the hero.
#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncRoleStateBase.h"

namespace FrameSync {

class SyncRoleStateAnyDirForwardMove final : public SyncRoleStateBase {
 public:
  explicit SyncRoleStateAnyDirForwardMove(SyncRoleFSMMgr* fsm) : SyncRoleStateBase(fsm) {}
  void OnEnter() override;
  void OnStay() override {}
  void OnExit() override { SetBool(RoleState::AnyDirForwardMove, false); }

  engine::Vector3 joyDir;
  bool toStop = false;
  bool toRun = false;
  engine::Vector3 toRunAngle;
  engine::Ref<LeadCtrl> lc;
};

class SyncRoleStateAnyDirForwardFastMove final : public SyncRoleStateBase {
 public:
  explicit SyncRoleStateAnyDirForwardFastMove(SyncRoleFSMMgr* fsm) : SyncRoleStateBase(fsm) {}
  void OnEnter() override;
  void OnStay() override {}
  void OnExit() override { SetBool(RoleState::AnyDirForwardFastMove, false); }

  float m_Count = 1.0f;
  engine::Vector3 joyDir;
  bool toStop = false;
  bool toWalk = false;
  engine::Vector3 toWalkAngle;
  int maxOpFrame = 0;
  int opFrame = 0;
  engine::Ref<LeadCtrl> lc;
};

}  // namespace FrameSync
