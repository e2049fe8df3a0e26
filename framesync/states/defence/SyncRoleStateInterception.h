#pragma once
// The interception's first two phases. Interception: entry clears the hero's interceptionSuccess
// (the scripts set it); the local hero waits one net frame from the stored start, then asks for
// the slide every step (127). InterceptionStalled: the slide (see SyncRoleStateSlide: 129, then
// 128) over four times the battle hub's pick-up distance.
#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncActionState.h"
#include "framesync/states/defence/SyncRoleStateSlide.h"

namespace FrameSync {

class SyncRoleStateInterception final : public SyncActionState {
 public:
  explicit SyncRoleStateInterception(SyncRoleFSMMgr* fsm) noexcept
      : SyncActionState(fsm, RoleState::Interception) {}
  void OnEnter() override;
  void OnStay() override;

  engine::Ref<LeadCtrl> lc;
  bool toInter2 = false;
};

class SyncRoleStateInterceptionStalled final : public SyncRoleStateSlide {
 public:
  explicit SyncRoleStateInterceptionStalled(SyncRoleFSMMgr* fsm) noexcept
      : SyncRoleStateSlide(fsm, RoleState::InterceptionStalled, "InterceptionMultiplier", {129, 128}) {}

 private:
  [[nodiscard]] float SlideDistance() const override;
};

}  // namespace FrameSync
