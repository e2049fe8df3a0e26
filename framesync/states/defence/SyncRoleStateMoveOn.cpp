/*
 * Keeps one choice (stop, walk or run) in three flags and sends it again each step. A derived
 * state calls ResetMoveOn on entry, RepeatMoveOn first in each step and ChooseMoveOn when its
 * action is over; without the reset, the previous entry's choice would go out at once.
 */
#include "framesync/states/defence/SyncRoleStateMoveOn.h"

#include "framesync/MatchHub.h"

namespace FrameSync {

bool SyncRoleStateMoveOn::RepeatMoveOn() const {
  if (toStop) {
    Request({104});
  } else if (toWalk) {
    Request({105, toWalkAngle});
  } else if (toRun) {
    Request({106, toRunAngle});
  } else {
    return false;
  }
  return true;
}

void SyncRoleStateMoveOn::ChooseMoveOn(bool stop) {
  const MatchHub* hub = MatchHub::Instance();
  const engine::Vector3 dir = JoyDir();
  if (stop || dir == engine::Vector3{}) {
    toStop = true;
  } else if (hub != nullptr && hub->IsInSpeedTest()) {
    toRun = true;
    toRunAngle = LookAngles(dir);
  } else {
    toWalk = true;
    toWalkAngle = LookAngles(dir);
  }
  (void)RepeatMoveOn();
}

}  // namespace FrameSync
