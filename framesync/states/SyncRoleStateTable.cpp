/*
 * Exposes the two constexpr state tables as spans, sized from the arrays themselves.
 */
#include "framesync/states/SyncRoleStateTable.h"

namespace FrameSync {

std::span<const SyncRoleStateEntry> SyncRoleStates() noexcept { return kSyncRoleStates; }
std::span<const SyncRoleStateEntry> KestrovanSyncRoleStates() noexcept { return kKestrovanSyncRoleStates; }

}  // namespace FrameSync
