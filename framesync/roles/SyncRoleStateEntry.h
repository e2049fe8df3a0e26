#pragma once
// One entry of a machine's registry: the RoleState key, the member its state class is named after,
// and the maker of that class. An entry without a maker registers a state that only switches its
// animator bool.
#include <memory>
#include <span>

#include "framesync/RoleState.h"

namespace FrameSync {

class SyncRoleFSMMgr;
class SyncRoleStateAbstract;

using SyncRoleStateMaker = std::unique_ptr<SyncRoleStateAbstract> (*)(SyncRoleFSMMgr*);

struct SyncRoleStateEntry {
  RoleState key;
  RoleState stateClass;
  SyncRoleStateMaker make = nullptr;
};

namespace detail {
constexpr SyncRoleStateEntry Same(RoleState s) noexcept { return {s, s}; }
template <class State>
std::unique_ptr<SyncRoleStateAbstract> Make(SyncRoleFSMMgr* fsm) {
  return std::make_unique<State>(fsm);
}
template <class State>
constexpr SyncRoleStateEntry Own(RoleState s) noexcept {
  return {s, s, &Make<State>};
}
}  // namespace detail

// The registries the machines fill themselves from: every hero's, then what the special hero's adds.
// They are kept with the state classes (framesync/states/SyncRoleStateTable.h).
[[nodiscard]] std::span<const SyncRoleStateEntry> SyncRoleStates() noexcept;
[[nodiscard]] std::span<const SyncRoleStateEntry> KestrovanSyncRoleStates() noexcept;

}  // namespace FrameSync
