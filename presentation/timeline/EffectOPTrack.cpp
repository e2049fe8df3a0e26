/*
 * Play and the frame steps only keep track of the bound object; the visible work is in Recover,
 * which both clip pause and graph stop call. It searches the object's components for a
 * RoleEffectHolder and turns emission off on the effects it currently holds.
 */
#include "presentation/timeline/EffectOPTrack.h"

#include "presentation/effects/EffectBase.h"

namespace Presentation {

std::unique_ptr<timeline::PlayableBehaviour> EffectOPTrackAsset::CreateBehaviour(
    const timeline::GraphContext& /*context*/) const {
  auto behaviour = std::make_unique<EffectOPTrackBehaviour>();
  behaviour->footRunEffect = footRunEffect;
  behaviour->jumpEffect = jumpEffect;
  behaviour->toGroundEffect = toGroundEffect;
  return behaviour;
}

void EffectOPTrackBehaviour::OnGraphStart() {
  fristFrame = true;
  toSet = false;
}

void EffectOPTrackBehaviour::ProcessFrame(const timeline::FrameData& /*frame*/, engine::Object* binding) {
  if (fristFrame) {
    fristFrame = false;
    ctrlObj = dynamic_cast<engine::GameObject*>(binding);
  }
  if (toSet && ctrlObj) toSet = false;
}

void EffectOPTrackBehaviour::Recover() {
  toSet = false;
  const engine::GameObject* role = ctrlObj.Get();
  // Empty until a frame step has found a bound game object, so a pause before that does nothing.
  if (role == nullptr) return;
  const RoleEffectHolder* holder = nullptr;
  for (const auto& component : role->Components()) {
    const auto* candidate = dynamic_cast<const RoleEffectHolder*>(component.get());
    if (candidate == nullptr) continue;
    // The first holder stands until a lead one turns up, and a lead one is kept: non-lead A, lead
    // B, lead C gives B.
    if (holder == nullptr || (candidate->IsLeadController() && !holder->IsLeadController())) holder = candidate;
  }
  if (holder == nullptr) return;
  if (EffectBase* effect = holder->CurEffect()) effect->ChangeEmissionEnable(false);
  if (EffectBase* fire = holder->CurFireEffect()) fire->ChangeEmissionEnable(false);
}

}  // namespace Presentation
