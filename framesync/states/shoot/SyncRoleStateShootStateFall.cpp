/*
 * Emits the factories for the two falls of a tackled shooter; their behaviour comes from the
 * shared fall base.
 */
#include "framesync/states/shoot/SyncRoleStateShootStateFall.h"

#include "framesync/states/SyncRoleStateMaker.h"

namespace FrameSync {

template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateShootStateFall1>(
    SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateShootStateFall2>(
    SyncRoleFSMMgr*);

}  // namespace FrameSync
