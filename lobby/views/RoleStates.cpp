/*
 * Runs the hero's states by switching animator bools and polling clip progress on layer 0. A
 * clip-once state hands over by calling ChangeState on its machine, which runs that state's exit
 * step before OnStay returns.
 */
#include "lobby/views/RoleStates.h"

#include "framework/util/Util.h"
#include "lobby/views/RoleCtrl.h"
#include "lobby/views/RoleFSMMgr.h"
#include "platform/engine/Random.h"

namespace Lobby {
namespace {

// The screen's script; results are not used.
void CallMainCity(std::string_view function) { (void)Corvane::Util::CallMethod("UIMainCityCtrl", function, {}); }

// 1 or 2 loops of the idle clip.
float DrawLoops() noexcept { return static_cast<float>(engine::Random::Range(1, 3)); }

}  // namespace

engine::Animator* RoleStateAbstract::Anim() const noexcept {
  const RoleCtrl* ctrl = fsm_.CurrRoleCtrl();
  return ctrl != nullptr ? ctrl->m_anim.Get() : nullptr;
}

void RoleStateAbstract::SetBool(bool on) const {
  if (engine::Animator* anim = Anim()) anim->SetBool(FrameSync::RoleStateName(id_), on);
}

std::optional<float> RoleStateAbstract::ReadOwnClip() {
  engine::Animator* anim = Anim();
  if (anim == nullptr) return std::nullopt;
  info_ = anim->GetCurrentAnimatorStateInfo(0);
  // Without the name check, the progress of another clip on layer 0 could pass for this state's
  // and end it too early.
  if (!info_.IsName(FrameSync::RoleStateName(id_))) return std::nullopt;
  return info_.normalizedTime;
}

bool RoleStateAbstract::ClipRunThrough() {
  const std::optional<float> time = ReadOwnClip();
  return time && *time >= 1.0f;
}

void RoleStateDefault::OnEnter() {
  SetBool(true);
  m_Count = 0.0f;
  m_AddCount = DrawLoops();
}

void RoleStateDefault::OnStay() {
  const std::optional<float> time = ReadOwnClip();
  // Normalised time counts whole loops: after entering with a draw of 2, the first request comes
  // once the time reaches 2.0.
  if (!time || *time < m_Count + m_AddCount) return;
  // The mark grows by the clip time, it is not set to it.
  m_Count += *time;
  m_AddCount = DrawLoops();
  CallMainCity("PlayYanWu");
}

void RoleStateDefault::OnExit() {
  SetBool(false);
  m_Count = 0.0f;
}

void RoleStateClipOnce::OnStay() {
  if (!ClipRunThrough()) return;
  // The switch comes first, so when OnRunThrough calls the script, this state's exit step has
  // already run.
  CurrRoleFSMMgr().ChangeState(next_);
  OnRunThrough();
}

void RoleStateRuChang::OnRunThrough() { CallMainCity("ShowMainCity"); }

}  // namespace Lobby
