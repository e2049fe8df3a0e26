#pragma once
// The maker the registration table names for each state class: a state's source includes this and
// instantiates it for its class (template MakeSyncRoleState<SyncRoleStateX>(SyncRoleFSMMgr*);).
#include <memory>

#include "framesync/roles/SyncRoleStateTable.h"

namespace FrameSync {

template <class State>
std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState(SyncRoleFSMMgr* fsm) {
  return std::make_unique<State>(fsm);
}

}  // namespace FrameSync
