#pragma once
// The trap: the hero brings a played ball under control while the animator plays the trap clip
// (the bool of currentRoleState). For the local role the joystick is off meanwhile, and every step
// asks the room: [302, true] while the ball is not at its feet, [104] once the action's end net
// frame has passed (and from then on). The registered trap members:
// - SyncRoleStateTingQiuRun ("TingQiuRun", also filed under TingQiuWalk): ends the clip
//   "TingQiuRun" counted from the current net frame;
// - the three forward stands: wrappers (made without a machine) of a stand base whose end frame
//   stays 0;
// - SyncRoleStateTingQiuStandByBack3: a wrapper, always ending "TingQiuStandByBack3" from now.
#include <string>

#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncRoleStateBase.h"
#include "framesync/states/SyncRoleStateWrapper.h"

namespace FrameSync {

class SyncRoleStateTingQiuStandBase : public SyncRoleStateBase {
 public:
  SyncRoleStateTingQiuStandBase(SyncRoleFSMMgr* fsm, RoleState member, float footToFootBallAngle)
      : SyncRoleStateBase(fsm), footToFootBallAngle(footToFootBallAngle), currentRoleState(RoleStateName(member)) {}
  void OnEnter() override;
  void OnStay() override;
  void OnExit() override;

  float footballToBindPointSpeed = 7.25f;
  float footballToBindPointRotationSpeed = 14.5f;
  float footballToMoveDirSpeed = 10.0f;
  float footballToMoveDirRotationSpeed = 20.0f;
  float footToFootBallAngle;
  std::string currentRoleState;
  engine::Ref<LeadCtrl> lc;
  float pickFootBallTime = 0.0f;
  bool toStop = false;
};

class SyncRoleStateTingQiuRun final : public SyncRoleStateTingQiuStandBase {
 public:
  explicit SyncRoleStateTingQiuRun(SyncRoleFSMMgr* fsm) : SyncRoleStateTingQiuStandBase(fsm, RoleState::TingQiuRun, 0) {}
  void OnEnter() override;
};

// A forward stand: the stand base under its member, wrapped.
template <RoleState Member, int Angle>
class SyncRoleStateTingQiuStandByForwardOf : public SyncRoleStateWrapper<SyncRoleStateTingQiuStandBase> {
 public:
  explicit SyncRoleStateTingQiuStandByForwardOf(SyncRoleFSMMgr* fsm)
      : SyncRoleStateWrapper(nullptr, fsm, Member, static_cast<float>(Angle)) {}
};

class SyncRoleStateTingQiuStandByForward final
    : public SyncRoleStateTingQiuStandByForwardOf<RoleState::TingQiuStandByForward, 0> {
 public:
  using SyncRoleStateTingQiuStandByForwardOf::SyncRoleStateTingQiuStandByForwardOf;
};
class SyncRoleStateTingQiuStandByForwardLeft final
    : public SyncRoleStateTingQiuStandByForwardOf<RoleState::TingQiuStandByForwardLeft, 10> {
 public:
  using SyncRoleStateTingQiuStandByForwardOf::SyncRoleStateTingQiuStandByForwardOf;
};
class SyncRoleStateTingQiuStandByForwardRight final
    : public SyncRoleStateTingQiuStandByForwardOf<RoleState::TingQiuStandByForwardRight, -10> {
 public:
  using SyncRoleStateTingQiuStandByForwardOf::SyncRoleStateTingQiuStandByForwardOf;
};

class SyncRoleStateTingQiuStandByBack3 final : public SyncRoleStateWrapper<SyncRoleStateTingQiuStandBase> {
 public:
  explicit SyncRoleStateTingQiuStandByBack3(SyncRoleFSMMgr* fsm)
      : SyncRoleStateWrapper(fsm, fsm, RoleState::TingQiuStandByBack3, 0.0f) {
    held.footballToMoveDirSpeed = 0.0f;
  }
  void OnEnter() override;
};

}  // namespace FrameSync
