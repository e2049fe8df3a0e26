/*
 * Plays a side pass whose member is worked out on entry from the scripts' power and direction, and
 * returns the driven hero to play when that member's clip ends.
 */
#include "framesync/states/pass/SyncRoleStatePassBallToSide.h"

namespace FrameSync {

// Both steps compare exactly, so side 1 with 0.25 gives the lower right pass, while side 0 with
// 0.3 falls through to the full left one.
RoleState SyncRoleStatePassBallToSide::MemberFor(int side, float power) noexcept {
  using R = RoleState;
  if (side >= 1) {
    if (power == 0.25f) return R::PassBallToRightOfLowerPower;
    return power == 0.5f ? R::PassBallToRightOfMediumPower : R::PassBallToRight;
  }
  if (power == 0.25f) return R::PassBallToLeftOfLowerPower;
  return power == 0.5f ? R::PassBallToLeftOfMediumPower : R::PassBallToLeft;
}

void SyncRoleStatePassBallToSide::OnEnter() {
  currentPower = ScriptFloat("PVPRoleManager", "GetShootBallPower");
  currentPassBallDir = ScriptInt("PVPRoleManager", "GetPassBallDir");
  // Stored before the bool is set, because OnStay's clip test and OnExit reuse it.
  currentRoleState = MemberFor(currentPassBallDir, currentPower);
  SetBool(currentRoleState, true);
}

void SyncRoleStatePassBallToSide::OnStay() {
  if (!Drives()) return;
  if (ClipReached(RoleStateName(currentRoleState), 1.0f)) ReturnToPlay();
}

}  // namespace FrameSync
