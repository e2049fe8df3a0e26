#pragma once
// SyncRoleStatePassBallToSide (no RoleState of its own, never registered): a side pass whose side
// and power the scripts pick on entry (PVPRoleManager.GetPassBallDir: 1 or more is right;
// PVPRoleManager.GetShootBallPower: exactly 0.25 lower, exactly 0.5 medium, anything else full).
// It plays that member's bool and, on the local hero, goes back to play once its clip has ended.
// A script answer that is not a number abandons the entry.
#include "framesync/states/SyncRoleStateBase.h"

namespace FrameSync {

class SyncRoleStatePassBallToSide final : public SyncRoleStateBase {
 public:
  explicit SyncRoleStatePassBallToSide(SyncRoleFSMMgr* fsm) : SyncRoleStateBase(fsm) {}
  void OnEnter() override;
  void OnStay() override;
  void OnExit() override { SetBool(currentRoleState, false); }

  // The member a side and power step stand for.
  [[nodiscard]] static RoleState MemberFor(int side, float power) noexcept;

  float currentPower = 0.0f;
  int currentPassBallDir = 0;
  RoleState currentRoleState = RoleState::None;
};

}  // namespace FrameSync
