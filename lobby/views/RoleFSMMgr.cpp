/*
 * Holds one object per registered state and moves between them by id. The id and the object are
 * kept apart because an id without an object can still be current; state_ is then null and
 * OnUpdate does nothing.
 */
#include "lobby/views/RoleFSMMgr.h"

#include <utility>

#include "lobby/views/RoleCtrl.h"
#include "lobby/views/RoleStates.h"

namespace Lobby {

RoleFSMMgr::RoleFSMMgr(RoleCtrl* owner) : owner_(owner) {
  const auto add = [this](std::unique_ptr<RoleStateAbstract> state) {
    const RoleState id = state->Id();
    registry_.emplace(id, std::move(state));
  };
  add(std::make_unique<RoleStateDefault>(*this));
  add(std::make_unique<RoleStateRuChang>(*this));
  add(std::make_unique<RoleStateRuChangIdle>(*this));
  add(std::make_unique<RoleStateYanWu>(*this));
  add(std::make_unique<RoleStateYinDaoDuiHua1>(*this));
  add(std::make_unique<RoleStateYinDaoDuiHua2>(*this));
  add(std::make_unique<RoleStateXingQiuYuanDaiJi>(*this));
}

// Defaulted here, where RoleStates.h makes RoleStateAbstract complete, because destroying the
// registry's unique_ptrs needs the full type.
RoleFSMMgr::~RoleFSMMgr() = default;

RoleCtrl* RoleFSMMgr::CurrRoleCtrl() const noexcept { return owner_.Get(); }

std::map<RoleFSMMgr::RoleState, RoleStateAbstract*> RoleFSMMgr::RoleStates() const {
  std::map<RoleState, RoleStateAbstract*> states;
  for (const auto& [id, state] : registry_) states.emplace(id, state.get());
  return states;
}

void RoleFSMMgr::ChangeState(RoleState id) {
  if (id == current_) return;
  // Cleared before the exit step, so a state that changes state while it is left cannot re-enter it.
  RoleStateAbstract* left = std::exchange(state_, nullptr);
  if (left != nullptr) left->OnExit();
  // Set before the enter step, so OnEnter already sees the new id, while OnExit above still saw
  // the old one.
  current_ = id;
  const auto it = registry_.find(id);
  if (it == registry_.end()) return;
  state_ = it->second.get();
  state_->OnEnter();
}

void RoleFSMMgr::OnUpdate() {
  // OnStay may call ChangeState and replace state_; the running object survives, since registry_
  // keeps it.
  if (state_ != nullptr) state_->OnStay();
}

bool RoleFSMMgr::IsCanChangeXiaoSuiBuPaoPu() const noexcept {
  return current_ == RoleState::Default || current_ == RoleState::Idle || current_ == RoleState::ZhanLiYuBeiQiangQiu;
}

}  // namespace Lobby
