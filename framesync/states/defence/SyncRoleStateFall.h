#pragma once
// The fall of a tackled hero, in two variants with their own clip and animator bool ("Fall01",
// "Fall02"). The local hero sends "still falling" (100, false) every step until its clip's net
// frames have passed since the start the scripts stored for the state, then "stop" (104) every
// step. The plain falls (a tackle during play) also put the ball's animator back to idle for every
// hero; the falls of a shooter (ShootStateFall01/02) leave the ball alone.
#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncActionState.h"

namespace FrameSync {

class SyncRoleStateFallBase : public SyncActionState {
 public:
  void OnEnter() override;
  void OnStay() override;

  bool toStop = false;
  engine::Ref<LeadCtrl> lc;

 protected:
  struct Variant {
    RoleState key;        // whose start frame times the fall
    RoleState animation;  // the clip and the animator bool
    const char* log;
    bool idlesBall;
  };
  SyncRoleStateFallBase(SyncRoleFSMMgr* fsm, Variant variant) noexcept
      : SyncActionState(fsm, variant.animation), variant_(variant) {}

 private:
  Variant variant_;
};

class SyncRoleStateFall1 final : public SyncRoleStateFallBase {
 public:
  explicit SyncRoleStateFall1(SyncRoleFSMMgr* fsm) noexcept
      : SyncRoleStateFallBase(fsm, {RoleState::Fall01, RoleState::Fall01, "=====被铲球=====", true}) {}
};

class SyncRoleStateFall2 final : public SyncRoleStateFallBase {
 public:
  explicit SyncRoleStateFall2(SyncRoleFSMMgr* fsm) noexcept
      : SyncRoleStateFallBase(fsm, {RoleState::Fall02, RoleState::Fall02, "====被铲球=====", true}) {}
};

}  // namespace FrameSync
