/*
 * Each update refreshes the live cameras, chooses one, starts or advances a blend, and writes the
 * resulting pose to the transform. The last output is kept between updates because a new blend may
 * have to start from it.
 */
#include "platform/camrig/CameraBrain.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace camrig {

VirtualCamera* CameraBrain::ChooseLive() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : VirtualCamera::Live())
    if (!best || camera->Priority() > best->Priority() ||
        (camera->Priority() == best->Priority() && camera->ActivationOrder() > best->ActivationOrder()))
      best = camera;
  return best;
}

void CameraBrain::LateUpdate() { ManualUpdate(engine::Time::DeltaTime()); }

void CameraBrain::ManualUpdate(float deltaTime) {
  for (VirtualCamera* camera : VirtualCamera::Live()) camera->UpdateState(deltaTime);

  VirtualCamera* chosen = ChooseLive();
  if (chosen != active_.Get()) {
    if (chosen && hasOutput_ && !defaultBlend.IsCut()) {
      // Without a source camera, fromState stays frozen at output_. That covers a blend
      // interrupted midway and a camera appearing after none was live.
      blend_ = Blend{blend_ ? nullptr : active_.Get(), output_, defaultBlend, 0.0f};
    } else {
      blend_.reset();
    }
    active_ = chosen;
  } else if (blend_) {
    blend_->elapsed += std::max(deltaTime, 0.0f);
    if (blend_->elapsed >= blend_->definition.time) blend_.reset();
  }
  if (!chosen) return;

  if (blend_) {
    if (blend_->from) blend_->fromState = blend_->from->State();
    // IsCut kept times of 0 or less out, so this division is sound: 0.5 s of 2 s gives progress
    // 0.25.
    output_ = CameraState::Lerp(blend_->fromState, chosen->State(), blend_->definition.Weight(blend_->elapsed / blend_->definition.time));
  } else {
    output_ = chosen->State();
  }
  hasOutput_ = true;
  engine::Transform* self = GetTransform();
  self->SetPosition(output_.position);
  self->SetRotation(output_.rotation);
}

void CameraBrain::ReadProperties(const engine::PropertyMap& p) {
  // Clamping keeps the cast on a declared style; 9 becomes Linear.
  defaultBlend.style = static_cast<BlendStyle>(std::clamp(p.GetInt("defaultBlendStyle", static_cast<int>(defaultBlend.style)), 0, 6));
  defaultBlend.time = p.GetFloat("defaultBlendTime", defaultBlend.time);
}

}  // namespace camrig
