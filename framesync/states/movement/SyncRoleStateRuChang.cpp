/*
 * Ends the entrance by watching its clip and changing to the idle pose.
 */
#include "framesync/states/movement/SyncRoleStateRuChang.h"

#include "framesync/states/SyncRoleStateMaker.h"

namespace FrameSync {

template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateRuChang>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateRuChangIdle>(SyncRoleFSMMgr*);

void SyncRoleStateRuChang::OnStay() {
  // The 1.0 is normalized time, one full play, so the clip's length in seconds does not matter.
  if (ClipReached("RuChang", 1.0f)) Change(RoleState::RuChangIdle);
}

}  // namespace FrameSync
