/*
 * Keeps a waiting receiver turned to the ball and decides when the wait is over. Each step tests
 * the ball first and turns the hero afterwards; a return to play skips the turn.
 */
#include "framesync/states/dribble/SyncRoleStateCatcherGetBall.h"

namespace FrameSync {

void SyncRoleStateCatcherGetBall::OnEnter() {
  SetBool(RoleState::ZhanLiYuBeiQiangQiu, true);
  lc = FindLeadCtrl();
  IsEnable = false;
  if (lc.Get() != nullptr) SetJoystickEnable(false);
}

void SyncRoleStateCatcherGetBall::OnStay() {
  if (!Drives()) return;
  MatchHub* hub = Hub();
  const FrameSyncBall* ball = Ball();
  const engine::Vector3 v = GroundToBall();
  // IsEnable is a latch: once 402 is sent, later steps just turn the hero until the next entry
  // clears it.
  if (!IsEnable && ball != nullptr) {
    const float distance = engine::Vector3::Distance(Self()->Position(), ball->GetPosition());
    if (hub->IsCanPickBall() && physfix::PhysFixed::FromFloat(distance) <= hub->GetBallDis()) {
      IsEnable = true;
      if (lc.Get() != nullptr) SetJoystickEnable(true);
      SendPlayerInstruction(402);
    } else if (!hub->IsCanPickBall() && ball->GetBallMoveSpeed() < 1.0f) {
      // The stick has to come back here too, since OnExit clears nothing but the animator bool.
      if (lc.Get() != nullptr) SetJoystickEnable(true);
      ReturnToPlay();
      return;
    }
  }
  TurnToward(v, PhysicsStep() * m_Rotate);
}

}  // namespace FrameSync
