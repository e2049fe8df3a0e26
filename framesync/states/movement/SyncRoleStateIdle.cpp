/*
 * Holds the idle bool from entry to exit and turns the hero over the ground toward the ball in
 * between.
 */
#include "framesync/states/movement/SyncRoleStateIdle.h"

#include "framesync/states/SyncRoleStateMaker.h"

namespace FrameSync {

template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateIdle>(SyncRoleFSMMgr*);

void SyncRoleStateIdle::OnEnter() {
  SetBool(RoleState::Idle, true);
  lc = FindLeadCtrl();
}

void SyncRoleStateIdle::OnStay() {
  if (lc.Get() == nullptr || Ball() == nullptr) return;
  // The rate is scaled by the step: 5 per second at 0.02 s passes 0.1.
  TurnToward(GroundToBall(), PhysicsStep() * m_Rotate);
}

void SyncRoleStateIdle::OnExit() { SetBool(RoleState::Idle, false); }

}  // namespace FrameSync
