#pragma once
// The trap with the back to the play, phases 1 and 2 (phase 3 is a stand, see
// SyncRoleStateTingQiuStandBase.h). Phase 1 asks the room for phase 2 ([117]) once the
// "TingQiuStandByForward" clip, counted from the net frame the scripts started TingQiuStandByForward
// at, has passed; phase 2 only switches its bool.
#include <string>

#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncRoleStateBase.h"

namespace FrameSync {

class SyncRoleStateTingQiuStandByBack final : public SyncRoleStateBase {
 public:
  explicit SyncRoleStateTingQiuStandByBack(SyncRoleFSMMgr* fsm) : SyncRoleStateBase(fsm) {}
  void OnEnter() override;
  void OnStay() override;
  void OnExit() override { SetBool(roleState, false); }
  // Rolls the ball's engine body on along the ground direction (x, z of footballMoveDir).
  void FootBallMoveLastDir(engine::Vector3 footballMoveDir) const;

  std::string roleState{RoleStateName(RoleState::TingQiuStandByBack)};
  float footballToMoveDirSpeed = 2.0f;
  float footballToMoveDirRotationSpeed = 4.0f;
  bool toBack2 = false;
  bool toWait = false;
  engine::Ref<LeadCtrl> lc;
};

class SyncRoleStateTingQiuStandByBack2 final : public SyncRoleStateBase {
 public:
  explicit SyncRoleStateTingQiuStandByBack2(SyncRoleFSMMgr* fsm) : SyncRoleStateBase(fsm) {}
  void OnEnter() override;
  void OnStay() override {}
  void OnExit() override { SetBool(roleState, false); }

  std::string roleState{RoleStateName(RoleState::TingQiuStandByBack2)};
  bool toWait = false;
  bool toBack3 = false;
  engine::Ref<LeadCtrl> lc;
};

}  // namespace FrameSync
