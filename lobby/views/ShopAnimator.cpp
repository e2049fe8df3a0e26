/*
 * Update alternates between two timers: mortimer runs while the hero waits, timer while a pose
 * runs, and morBoo picks which. The hero's machine is told only when one phase gives way to the
 * other, or by PlayIdle.
 */
#include "lobby/views/ShopAnimator.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Lobby {

float ShopAnimator::DrawWait() noexcept { return engine::Random::Range(1.0f, 3.0f); }

void ShopAnimator::Switch(FrameSync::RoleState state) const {
  if (const RoleCtrl* ctrl = roleCtrl.Get(); ctrl != nullptr && ctrl->m_fsm) ctrl->m_fsm->ChangeState(state);
}

void ShopAnimator::PlayAniOne(int state) {
  roleState = static_cast<FrameSync::RoleState>(state);
  // Until the first pose has started, the wait already set is kept, so picking a pose does not
  // delay the opening one.
  if (!ismorBoo) mortime = DrawWait();
}

void ShopAnimator::PlayIdle() const { Switch(FrameSync::RoleState::Idle); }

void ShopAnimator::SetInit() noexcept {
  morBoo = false;
  ismorBoo = true;
  timer = 0.0f;
  time = 2.0f;
  mortime = 0.5f;
  mortimer = 0.0f;
}

void ShopAnimator::Update() {
  const float dt = engine::Time::DeltaTime();
  // Example after SetInit: the pose starts at about 0.5 s and ends at 2.5 s; a drawn wait of 1.5 s
  // puts the next one at about 4.0 s.
  if (morBoo) {
    timer += dt;
    if (timer >= time) {
      timer = 0.0f;
      morBoo = false;
      if (!ismorBoo) mortime = DrawWait();
      Switch(FrameSync::RoleState::Idle);
    }
    if (morBoo) return;
  }
  // The frame that ends a pose already counts toward the next wait.
  mortimer += dt;
  if (mortimer < mortime) return;
  mortimer = 0.0f;
  morBoo = true;
  ismorBoo = false;
  Switch(roleState);
}

float ShopAnimator::GetClipLength(const engine::Animator* animator, const std::string& clipName) {
  if (animator == nullptr || clipName.empty()) return 0.0f;
  const auto& controller = animator->GetRuntimeAnimatorController();
  if (!controller) return 0.0f;
  for (const auto& clip : controller->AnimationClips()) {
    spdlog::info("{}", clip->GetName());
    if (clip->GetName() == clipName) return clip->Length();
  }
  return 0.0f;
}

}  // namespace Lobby
