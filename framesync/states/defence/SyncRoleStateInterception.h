#pragma once
// The interception's first two phases. Interception: entry clears the hero's interceptionSuccess
// (the scripts set it); the local hero waits one net frame from the stored start, then asks for
// the slide every step (127). InterceptionStalled: the slide (see SyncRoleStateSlide: 129, then
// 128) over four times the battle hub's pick-up distance. InterceptionUp: getting up, through a
// companion trap stand under the same bool: after a won interception the stand brings the ball under
// control, else the local hero stops (104) once the clip "InterceptionUp" has played.
#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncActionState.h"
#include "framesync/states/defence/SyncRoleStateSlide.h"
#include "framesync/states/trap/SyncRoleStateTingQiuStandBase.h"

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

class SyncRoleStateInterceptionUp final : public SyncActionState {
 public:
  explicit SyncRoleStateInterceptionUp(SyncRoleFSMMgr* fsm)
      : SyncActionState(fsm, RoleState::InterceptionUp),
        syncRoleStateTingQiuStandBase(fsm, RoleState::InterceptionUp, 0.0f) {
    syncRoleStateTingQiuStandBase.footballToMoveDirSpeed = 0.0f;
  }
  void OnEnter() override;
  void OnStay() override;
  void OnExit() override;

  SyncRoleStateTingQiuStandBase syncRoleStateTingQiuStandBase;
  bool toStop = false;
};

}  // namespace FrameSync
