/*
 * Runs one hero's role states: the constructor fills the registry from a constant table,
 * ChangeState swaps the current object through its exit and entry hooks, and OnUpdate steps
 * whichever object is current. Until the first change no object is current, so updates do nothing.
 * The three Is queries decide from the current id, two of them also from the hub's ball flag, and
 * change nothing.
 */
#include "framesync/roles/SyncRoleFSMMgr.h"

#include <spdlog/spdlog.h>

#include "framesync/MatchHub.h"
#include "framesync/roles/CtrlBase.h"

namespace FrameSync {
namespace {

template <std::size_t N>
constexpr bool OneOf(RoleState state, const RoleState (&set)[N]) noexcept {
  for (RoleState s : set)
    if (s == state) return true;
  return false;
}

}  // namespace

SyncRoleFSMMgr::SyncRoleFSMMgr(CtrlBase* currRoleCtrl) : currRoleCtrl_(currRoleCtrl) {
  Register(kSyncRoleStates);
}

CtrlBase* SyncRoleFSMMgr::CurrRoleCtrl() const noexcept { return currRoleCtrl_.Get(); }

// An object already filed under the key is replaced and destroyed, so a later table wins over an
// earlier one. This runs inside the constructor, before any shared_ptr owns the machine, so the
// makers get a plain pointer.
void SyncRoleFSMMgr::Register(std::span<const SyncRoleStateEntry> entries) {
  for (const SyncRoleStateEntry& e : entries)
    m_RoleStateDic[e.key] = e.make(this);
}

void SyncRoleFSMMgr::RunHook(SyncRoleStateAbstract& state, void (SyncRoleStateAbstract::*hook)()) {
  try {
    (state.*hook)();
  } catch (const SyncNetScriptError& e) {
    // Only this exception type stops here; others leave the machine. A state whose entry failed
    // stays current, so OnUpdate still steps it.
    spdlog::error("{}", e.what());
  }
}

void SyncRoleFSMMgr::ChangeState(RoleState newState) {
  if (newState == curr_) return;
  next_ = newState;
  if (m_CurrRoleState != nullptr) RunHook(*m_CurrRoleState, &SyncRoleStateAbstract::OnExit);
  pre_ = curr_;
  curr_ = newState;
  const auto found = m_RoleStateDic.find(newState);
  // A null object counts as unregistered. Repeating the same request returns at the top, as curr_
  // already holds the id.
  if (found == m_RoleStateDic.end() || found->second == nullptr) {
    spdlog::error("不存在FSM状态 {}", ToString(newState));
    m_CurrRoleState = nullptr;
    return;
  }
  // Set before the entry hook, so a state that changes again from its OnEnter is exited as the
  // current one.
  m_CurrRoleState = found->second.get();
  RunHook(*m_CurrRoleState, &SyncRoleStateAbstract::OnEnter);
}

void SyncRoleFSMMgr::OnUpdate() {
  if (m_CurrRoleState != nullptr) RunHook(*m_CurrRoleState, &SyncRoleStateAbstract::OnStay);
}

int SyncRoleFSMMgr::GetStartStateNetFrame(RoleState roleState) const {
  // Using find keeps a read from inserting an entry; 0 is also the answer for a state never
  // recorded.
  const auto found = startStateNetFrameDic.find(roleState);
  return found == startStateNetFrameDic.end() ? 0 : found->second;
}

void SyncRoleFSMMgr::SetStartStateNetFrame(RoleState roleState, int curNetFrame) {
  startStateNetFrameDic[roleState] = curNetFrame;
}

bool SyncRoleFSMMgr::IsCanChangeXiaoSuiBuPaoPu() const noexcept {
  using R = RoleState;
  return OneOf(curr_, {R::Default, R::Idle, R::TingQiu, R::ZhanLiYuBeiQiangQiu, R::QiangQiu2});
}

bool SyncRoleFSMMgr::IsNotCanChangeShoot() const noexcept {
  using R = RoleState;
  const MatchHub* hub = MatchHub::Instance();
  // No hub gives true here, while IsNotCanChanQiu then goes by its state list alone.
  if (hub == nullptr || !hub->IsDaiQiu()) return true;
  return OneOf(curr_, {R::ReadySlowShootRun, R::SlowShoot, R::ReadyShootRun, R::Shoot, R::PassBall,
                       R::ReadyNoDirShoot, R::NoRunShoot, R::ReadyNoDirSlowShoot, R::NoRunSlowShoot,
                       R::ShootReadyStalled, R::ShootStrength, R::BaiBuChuanYangShootStrength});
}

bool SyncRoleFSMMgr::IsNotCanChanQiu() const noexcept {
  using R = RoleState;
  const MatchHub* hub = MatchHub::Instance();
  if (hub != nullptr && hub->IsDaiQiu()) return true;
  return OneOf(
      curr_, {R::ReadySlowShootRun, R::SlowShoot, R::ReadyShootRun, R::Shoot, R::ChanQiu, R::ReadyNoDirShoot,
              R::NoRunShoot, R::ReadyNoDirSlowShoot, R::NoRunSlowShoot, R::Fall01, R::Fall02, R::ChanQiuUp,
              R::ChanQiuStalled, R::ShootReadyStalled, R::ShootStrength, R::BaiBuChuanYangShootStrength});
}

SyncRoleFSMMgrByKestrovan::SyncRoleFSMMgrByKestrovan(CtrlBase* currRoleCtrl) : SyncRoleFSMMgr(currRoleCtrl) {
  Register(kKestrovanSyncRoleStates);
}

std::shared_ptr<SyncRoleFSMMgr> SyncRoleFSMMgrFactory::Init(CtrlBase* ctrlBase, int roleId) {
  if (roleId == kKestrovanRoleId) return std::make_shared<SyncRoleFSMMgrByKestrovan>(ctrlBase);
  return std::make_shared<SyncRoleFSMMgr>(ctrlBase);
}

}  // namespace FrameSync
