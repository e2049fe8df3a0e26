/*
 * Shows wall hits by writing to the shield's material, at once in PlayEffect and again in Update.
 * Without a renderer or material both skip the writes.
 */
#include "framesync/wallhit/MainHitShield.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace FrameSync {

void MainHitShield::Start() { render = GetGameObject()->GetComponent<engine::Renderer>(); }

void MainHitShield::OnDestroy() {
  // A newer shield may have taken over instance_ in its Awake and must stay registered.
  if (instance_ == this) instance_ = nullptr;
}

void MainHitShield::Update() {
  engine::Renderer* r = render.Get();
  const auto material = r != nullptr ? r->GetMaterial() : nullptr;
  if (material == nullptr) return;
  material->SetFloat("_mTime", mTime);
  material->SetFloat("_HitTime", hitTime);
  material->SetVector("_HitPos", position);
}

void MainHitShield::PlayEffect(engine::Vector4 p, float t) {
  engine::Renderer* r = render.Get();
  if (const auto material = r != nullptr ? r->GetMaterial() : nullptr) {
    material->SetVector("_HitPos", p);
    material->SetFloat("_HitTime", t);
  }
  // Recorded even without a material; Update sends it on later.
  mTime = engine::Time::ElapsedTime();
}

}  // namespace FrameSync
