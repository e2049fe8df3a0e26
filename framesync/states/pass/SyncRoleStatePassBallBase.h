#pragma once
// The passes. A pass state switches the bool of its member while it lasts; on the local hero its
// entry sets the ball's pass force from LeadCtrl::GetForwardForceFromDis and logs the force
// ("力度" + the force vector, force x shot direction). Leaving resets the animator's speed to 1.
// The kick and the next state are the scripts'; no registered pass state leaves by itself.
// Forward passes and the no-trap pass build on SyncRoleStatePassBallBase, the side and back passes
// on SyncRoleStatePassBallToSideBase (the same behaviour); the lower and medium powers and the
// no-trap pass are wrappers that hold a base object under their own member.
#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncRoleStateBase.h"
#include "framesync/states/SyncRoleStateWrapper.h"

namespace FrameSync {

class SyncRoleStatePassBallBase : public SyncRoleStateBase {
 public:
  SyncRoleStatePassBallBase(SyncRoleFSMMgr* fsm, RoleState member, float angle)
      : SyncRoleStateBase(fsm), currentRoleState(member), footToFootBallAngle(angle) {}
  void OnEnter() override;
  void OnStay() override {}
  void OnExit() override;

  engine::Vector3 m_Target;
  engine::Ref<LeadCtrl> lc;
  RoleState currentRoleState;
  float footToFootBallAngle;
  bool isShootBall = false;
  bool toShootBall = false;
  float passBallTime = 0.0f;
  engine::Vector3 shootBallForce;
};

class SyncRoleStatePassBallToSideBase : public SyncRoleStatePassBallBase {
 public:
  using SyncRoleStatePassBallBase::SyncRoleStatePassBallBase;
};

// A full-power pass: the base under its own member.
template <class Base, RoleState Member, int Angle>
class SyncRoleStatePassOf : public Base {
 public:
  explicit SyncRoleStatePassOf(SyncRoleFSMMgr* fsm) : Base(fsm, Member, static_cast<float>(Angle)) {}
};

// A wrapped pass, made without a machine unless `OwnMachine`.
template <class Base, RoleState Member, int Angle, bool OwnMachine = false>
class SyncRoleStateWrappedPass : public SyncRoleStateWrapper<Base> {
 public:
  explicit SyncRoleStateWrappedPass(SyncRoleFSMMgr* fsm)
      : SyncRoleStateWrapper<Base>(OwnMachine ? fsm : nullptr, fsm, Member, static_cast<float>(Angle)) {}
};

class SyncRoleStatePassBall final : public SyncRoleStatePassOf<SyncRoleStatePassBallBase, RoleState::PassBall, 10> {
  using SyncRoleStatePassOf::SyncRoleStatePassOf;
};
class SyncRoleStatePassBallOfMediumPower final : public SyncRoleStatePassOf<SyncRoleStatePassBallBase, RoleState::PassBallOfMediumPower, 10> {
  using SyncRoleStatePassOf::SyncRoleStatePassOf;
};
class SyncRoleStatePassBallOfLowerPower final
    : public SyncRoleStateWrappedPass<SyncRoleStatePassBallBase, RoleState::PassBallOfLowerPower, 0> {
 public:
  using SyncRoleStateWrappedPass::SyncRoleStateWrappedPass;
};
class SyncRoleStateNoTingQiuPassBall final
    : public SyncRoleStateWrappedPass<SyncRoleStatePassBallBase, RoleState::NoTingQiuPassBall, 10, true> {
 public:
  using SyncRoleStateWrappedPass::SyncRoleStateWrappedPass;
};

class SyncRoleStatePassBallToLeft final : public SyncRoleStatePassOf<SyncRoleStatePassBallToSideBase, RoleState::PassBallToLeft, 80> {
  using SyncRoleStatePassOf::SyncRoleStatePassOf;
};
class SyncRoleStatePassBallToRight final : public SyncRoleStatePassOf<SyncRoleStatePassBallToSideBase, RoleState::PassBallToRight, 90> {
  using SyncRoleStatePassOf::SyncRoleStatePassOf;
};
class SyncRoleStatePassBallToBack final : public SyncRoleStatePassOf<SyncRoleStatePassBallToSideBase, RoleState::PassBallToBack, 180> {
  using SyncRoleStatePassOf::SyncRoleStatePassOf;
};

// The side passes at medium and lower power: wrappers made without a machine.
template <RoleState Member>
class SyncRoleStateSidePassOf : public SyncRoleStateWrappedPass<SyncRoleStatePassBallToSideBase, Member, 0> {
 public:
  using SyncRoleStateWrappedPass<SyncRoleStatePassBallToSideBase, Member, 0>::SyncRoleStateWrappedPass;
};

class SyncRoleStatePassBallToLeftOfMediumPower final : public SyncRoleStateSidePassOf<RoleState::PassBallToLeftOfMediumPower> {
  using SyncRoleStateSidePassOf::SyncRoleStateSidePassOf;
};
class SyncRoleStatePassBallToLeftOfLowerPower final : public SyncRoleStateSidePassOf<RoleState::PassBallToLeftOfLowerPower> {
  using SyncRoleStateSidePassOf::SyncRoleStateSidePassOf;
};
class SyncRoleStatePassBallToRightOfMediumPower final
    : public SyncRoleStateSidePassOf<RoleState::PassBallToRightOfMediumPower> {
  using SyncRoleStateSidePassOf::SyncRoleStateSidePassOf;
};
class SyncRoleStatePassBallToRightOfLowerPower final : public SyncRoleStateSidePassOf<RoleState::PassBallToRightOfLowerPower> {
  using SyncRoleStateSidePassOf::SyncRoleStateSidePassOf;
};
class SyncRoleStatePassBallToBackOfMediumPower final : public SyncRoleStateSidePassOf<RoleState::PassBallToBackOfMediumPower> {
  using SyncRoleStateSidePassOf::SyncRoleStateSidePassOf;
};
class SyncRoleStatePassBallToBackOfLowerPower final : public SyncRoleStateSidePassOf<RoleState::PassBallToBackOfLowerPower> {
  using SyncRoleStateSidePassOf::SyncRoleStateSidePassOf;
};

}  // namespace FrameSync
