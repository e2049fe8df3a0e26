/*
 * Stretches or squeezes the slide clip to the time the slide needs, then asks the room from the
 * step callback to go on and to get up. Entry sets the speed float before it switches the
 * animator. The step flags belong to a hero with a LeadCtrl; without one, OnStay returns at once.
 */
#include "framesync/states/defence/SyncRoleStateSlide.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "framesync/roles/CtrlBase.h"

namespace FrameSync {

void SyncRoleStateSlide::SetSlideSpeed() const {
  const float clip = GetAnimationClipTime(kTimingClip);
  engine::Animator* anim = Ctrl() != nullptr ? Ctrl()->m_anim.Get() : nullptr;
  if (clip <= 0.0f || anim == nullptr) return;
  const float seconds = SlideDistance() / SlideSpeed();
  // A zero distance or speed would make the clip infinitely fast or still.
  if (!std::isfinite(seconds) || seconds <= 0.0f) {
    spdlog::error("{}: slide of {} s ignored", RoleStateName(AnimatorState()), seconds);
    return;
  }
  // The float is clip length over wanted length: a 1.2 s clip for 3 units at 5 units/s (0.6 s)
  // plays at 2.
  anim->SetFloat(multiplier_, clip / seconds);
}

void SyncRoleStateSlide::OnEnter() {
  SetSlideSpeed();
  SwitchAnimator(true);
  lc = FindLeadCtrl();
  if (!lc) return;
  toGetUp = false;
  opFrame = 0;
}

void SyncRoleStateSlide::OnStay() {
  if (!lc) return;
  if (!toGetUp) {
    if (Request({codes_.goesOn})) ++opFrame;
    // With maxOpFrame at 0 this holds on the first step whether or not the request above was
    // counted, so both requests go out in that step.
    toGetUp = opFrame >= maxOpFrame;
  }
  if (toGetUp) Request({codes_.getUp});
}

}  // namespace FrameSync
