#pragma once
// SyncRoleStateMoveOn: a defence action whose local hero, once the action is over, moves on: it
// stops (104), or runs (106, in the speed test) or walks (105) in the joystick's direction with the
// look angles. The choice is made once per entry and sent again every later step.
#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncActionState.h"

namespace FrameSync {

class SyncRoleStateMoveOn : public SyncActionState {
 public:
  bool toStop = false;
  bool toWalk = false;
  bool toRun = false;
  ::lua::LuaValue toWalkAngle;
  ::lua::LuaValue toRunAngle;
  engine::Ref<LeadCtrl> lc;

 protected:
  using SyncActionState::SyncActionState;
  void ResetMoveOn() noexcept { toStop = toWalk = toRun = false; }
  // Sends the choice made; false when none is made yet.
  bool RepeatMoveOn() const;
  // Makes the choice (stopping when `stop` or with the joystick idle) and sends it.
  void ChooseMoveOn(bool stop);
};

}  // namespace FrameSync
