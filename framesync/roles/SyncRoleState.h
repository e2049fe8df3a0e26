#pragma once
// SyncRoleState: a registered frame-sync state as every state starts: on entry it switches its
// hero animator's bool named after its class's RoleState member on, on exit off. The states of the
// single actions build on it.
#include "framesync/RoleState.h"
#include "framesync/roles/SyncRoleStateAbstract.h"

namespace FrameSync {

class SyncRoleState : public SyncRoleStateAbstract {
 public:
  SyncRoleState(SyncRoleFSMMgr* currRoleFSMMgr, RoleState animatorState) noexcept
      : SyncRoleStateAbstract(currRoleFSMMgr), animatorState_(animatorState) {}

  void OnEnter() override { SwitchAnimator(true); }
  void OnStay() override {}
  void OnExit() override { SwitchAnimator(false); }

  [[nodiscard]] RoleState AnimatorState() const noexcept { return animatorState_; }

 protected:
  // Sets the animator bool of this state's member; nothing when the hero has no animator yet.
  void SwitchAnimator(bool on) const;

 private:
  RoleState animatorState_;
};

}  // namespace FrameSync
