#pragma once
// The steal. QiangQiu: while its clip's net frames run from the stored start the local hero sends
// "still stealing" (132 with whether the joystick moved at entry and, if it did, whether the speed
// test runs); then it stops (104) when it holds the ball or the joystick is idle, else runs (106,
// speed test) or walks (105) on in the joystick's direction, repeating that choice every step.
// QiangQiu2: the second phase, with the local hero's joystick off until it ends (no bool at entry).
// QiangQiuReady (no machine registers it): turns the hero toward forwardDir and steals once
// within 5 degrees of it.
#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncActionState.h"
#include "framesync/states/defence/SyncRoleStateMoveOn.h"

namespace FrameSync {

class SyncRoleStateQiangQiu final : public SyncRoleStateMoveOn {
 public:
  explicit SyncRoleStateQiangQiu(SyncRoleFSMMgr* fsm) noexcept : SyncRoleStateMoveOn(fsm, RoleState::QiangQiu) {}
  void OnEnter() override;
  void OnStay() override;

  bool run = false;
  bool move = false;
};

class SyncRoleStateQiangQiu2 final : public SyncActionState {
 public:
  static constexpr int kPickUpNetFrames = 45;

  explicit SyncRoleStateQiangQiu2(SyncRoleFSMMgr* fsm) noexcept : SyncActionState(fsm, RoleState::QiangQiu2) {}
  void OnEnter() override;
  void OnStay() override {}
  void OnExit() override;

  engine::Ref<LeadCtrl> lc;
  bool footballBeOtherRolePick = false;
  int getFootBallNetFrame = 0;
  bool changeAnima = false;
};

class SyncRoleStateQiangQiuReady final : public SyncActionState {
 public:
  static constexpr float kAlignedDegrees = 5.0f;

  explicit SyncRoleStateQiangQiuReady(SyncRoleFSMMgr* fsm) noexcept
      : SyncActionState(fsm, RoleState::QiangQiuReady) {}
  void OnStay() override;

  engine::Vector3 forwardDir;
};

}  // namespace FrameSync
