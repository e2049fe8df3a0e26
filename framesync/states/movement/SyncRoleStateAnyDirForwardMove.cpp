/*
 * Enters the walk and the run by switching the animator bool for any hero and clearing the
 * decision flags where a LeadCtrl is found.
 */
#include "framesync/states/movement/SyncRoleStateAnyDirForwardMove.h"

#include "framesync/states/SyncRoleStateMaker.h"

namespace FrameSync {

template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateAnyDirForwardMove>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateAnyDirForwardFastMove>(
    SyncRoleFSMMgr*);

void SyncRoleStateAnyDirForwardMove::OnEnter() {
  SetBool(RoleState::AnyDirForwardMove, true);
  lc = FindLeadCtrl();
  if (lc.Get() == nullptr) return;
  toStop = false;
  toRun = false;
}

void SyncRoleStateAnyDirForwardFastMove::OnEnter() {
  SetBool(RoleState::AnyDirForwardFastMove, true);
  lc = FindLeadCtrl();
  // Past this point the flags and opFrame start afresh; m_Count, maxOpFrame and toWalkAngle keep
  // their values from one entry to the next.
  if (lc.Get() == nullptr) return;
  toStop = false;
  toWalk = false;
  opFrame = 0;
}

}  // namespace FrameSync
