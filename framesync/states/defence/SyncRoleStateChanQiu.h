#pragma once
// The tackle in three phases. ChanQiu: the local hero waits one net frame from the start the
// scripts stored, then asks for the slide every step (122); the follow camera is asked to narrow
// its view for it and widen it after. ChanQiuStalled: the slide (see SyncRoleStateSlide: 124, then
// 123), during which the local hero's tackle effect emits, and whose end reports the tackle streak
// of hero 2 to the scripts from the tackle-range record. Leaving either phase stops the tackle
// effect of the local hero and of a remote controller on the same hero. ChanQiuUp: one net frame after its start the local hero stops (104)
// with the joystick idle, or walks on in its direction (105 with the look angles) for good.
#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncActionState.h"
#include "framesync/states/defence/SyncRoleStateSlide.h"

namespace FrameSync {

class SyncRoleStateChanQiu final : public SyncActionState {
 public:
  explicit SyncRoleStateChanQiu(SyncRoleFSMMgr* fsm) noexcept : SyncActionState(fsm, RoleState::ChanQiu) {}
  void OnEnter() override;
  void OnStay() override;
  void OnExit() override;

  bool toChanQiu2 = false;
  engine::Ref<LeadCtrl> lc;
};

class SyncRoleStateChanQiuStalled final : public SyncRoleStateSlide {
 public:
  static constexpr int kStreakHero = 2;

  explicit SyncRoleStateChanQiuStalled(SyncRoleFSMMgr* fsm) noexcept
      : SyncRoleStateSlide(fsm, RoleState::ChanQiuStalled, "ChanQiuMultiplier", {124, 123}) {}
  void OnEnter() override;
  void OnExit() override;

 private:
  [[nodiscard]] float SlideDistance() const override { return ConfigRoleAttr("ChanQiuDis"); }
  void ReportStreak() const;
};

class SyncRoleStateChanQiuUp final : public SyncActionState {
 public:
  explicit SyncRoleStateChanQiuUp(SyncRoleFSMMgr* fsm) noexcept : SyncActionState(fsm, RoleState::ChanQiuUp) {}
  void OnEnter() override;
  void OnStay() override;

  bool toStop = false;
  bool toWalk = false;
  engine::Ref<LeadCtrl> lc;
  ::lua::LuaValue toWalkAngle;
};

}  // namespace FrameSync
