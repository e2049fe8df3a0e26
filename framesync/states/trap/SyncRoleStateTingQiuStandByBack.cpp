/*
 * Takes the local hero from the first back trap phase towards the second by asking the room, not
 * by changing state itself. OnEnter fixes the end frame once; OnStay is silent until it is reached
 * and then repeats the request on later steps.
 */
#include "framesync/states/trap/SyncRoleStateTingQiuStandByBack.h"

#include "framesync/states/SyncRoleStateMaker.h"
#include "platform/engine/physics/Rigidbody.h"

namespace FrameSync {

template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateTingQiuStandByBack>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateTingQiuStandByBack2>(
    SyncRoleFSMMgr*);

void SyncRoleStateTingQiuStandByBack::OnEnter() {
  SetBool(roleState, true);
  lc = FindLeadCtrl();
  if (lc.Get() == nullptr) return;
  toBack2 = false;
  toWait = false;
  endActionNetFrame = GetEndAnimationNetFrameNumber("TingQiuStandByForward") +
                      CurrRoleFSMMgr->GetStartStateNetFrame(RoleState::TingQiuStandByForward);
}

void SyncRoleStateTingQiuStandByBack::OnStay() {
  if (lc.Get() == nullptr || toWait) return;
  // Here the end frame itself counts as reached: with a start at 100 and a clip of 30 frames, the
  // first request goes out at 130. From then on toBack2 bypasses this test.
  if (!toBack2 && GetCurNetFrame() < endActionNetFrame) return;
  toBack2 = true;
  Request({117});
  toWait = false;  // the request's answer
}

void SyncRoleStateTingQiuStandByBack::FootBallMoveLastDir(engine::Vector3 footballMoveDir) const {
  const FrameSyncBall* ball = Ball();
  engine::Rigidbody* body = ball != nullptr ? ball->GetRigidBody() : nullptr;
  if (body == nullptr) return;
  const float x = footballMoveDir.x;
  const float z = footballMoveDir.z;
  // The spin axis lies flat, at a right angle to the travel: a move along z spins the ball about
  // x, as rolling does.
  body->SetAngularVelocity({z * footballToMoveDirSpeed, 0.0f, -x * footballToMoveDirSpeed});
  body->SetVelocity({x * footballToMoveDirRotationSpeed, 0.0f, z * footballToMoveDirRotationSpeed});
}

void SyncRoleStateTingQiuStandByBack2::OnEnter() {
  SetBool(roleState, true);
  lc = FindLeadCtrl();
  if (lc.Get() == nullptr) return;
  toWait = false;
  toBack3 = false;
}

}  // namespace FrameSync
