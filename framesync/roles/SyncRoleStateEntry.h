#pragma once
// One entry of a machine's registry: the RoleState key, the member its state class is named after,
// and the maker of that class. An entry without a maker registers a state that only switches its
// animator bool.
#include <memory>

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

}  // namespace FrameSync
