#pragma once
// Catching a pass while running ("CatchFootBallRun") or walking ("CatchFootBallWalk"): the bool is
// on and, for the local hero, the joystick off while it lasts. StopCatchFootBall hands the stick
// back and asks the room how to go on: [104] with the stick released, else [106, angles] in the
// speed test or [105, angles], the angles being the Euler angles of the stick's direction.
#include <string>

#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncRoleStateBase.h"

namespace FrameSync {

class SyncRoleStateCatchFootBallBase : public SyncRoleStateBase {
 public:
  SyncRoleStateCatchFootBallBase(SyncRoleFSMMgr* fsm, RoleState member)
      : SyncRoleStateBase(fsm), roleState(RoleStateName(member)) {}
  void OnEnter() override;
  void OnStay() override {}
  void OnExit() override;
  void StopCatchFootBall();

  std::string roleState;
  bool toWalk = false;
  bool toRun = false;
  bool toStop = false;
  engine::Vector3 toRunAngle;
  engine::Vector3 toWalkAngle;
  engine::Ref<LeadCtrl> lc;

 protected:
  // The flags the entry clears besides toWalk, toRun and toStop.
  virtual void ClearOwnFlags() = 0;
};

class SyncRoleStateCatchFootBallRun final : public SyncRoleStateCatchFootBallBase {
 public:
  explicit SyncRoleStateCatchFootBallRun(SyncRoleFSMMgr* fsm)
      : SyncRoleStateCatchFootBallBase(fsm, RoleState::CatchFootBallRun) {}

  bool toCatch1 = false;
  int maxOpFrame = 0;
  int opFrame = 0;

 protected:
  void ClearOwnFlags() override {
    toCatch1 = false;
    opFrame = 0;
  }
};

class SyncRoleStateCatchFootBallWalk final : public SyncRoleStateCatchFootBallBase {
 public:
  explicit SyncRoleStateCatchFootBallWalk(SyncRoleFSMMgr* fsm)
      : SyncRoleStateCatchFootBallBase(fsm, RoleState::CatchFootBallWalk) {}

  bool toCatch2 = false;

 protected:
  void ClearOwnFlags() override { toCatch2 = false; }
};

}  // namespace FrameSync
