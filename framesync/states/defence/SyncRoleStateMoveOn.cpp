#include "framesync/states/defence/SyncRoleStateMoveOn.h"

#include "framesync/MatchHub.h"

namespace FrameSync {

bool SyncRoleStateMoveOn::RepeatMoveOn() const {
  if (toStop) {
    Send({104});
  } else if (toWalk) {
    Send({105, toWalkAngle});
  } else if (toRun) {
    Send({106, toRunAngle});
  } else {
    return false;
  }
  return true;
}

void SyncRoleStateMoveOn::ChooseMoveOn(bool stop) {
  const MatchHub* hub = MatchHub::Instance();
  const engine::Vector3 dir = JoystickDir();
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
