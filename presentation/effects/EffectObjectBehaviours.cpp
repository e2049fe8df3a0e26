/*
 * Runs small animations and clean-ups from the engine's frame callbacks, each behaviour working on
 * its own object. Where a Start exists it prepares what the updates need, and ReadProperties
 * replaces defaults by configured values. A component that is not found makes the step do nothing.
 */
#include "presentation/effects/EffectObjectBehaviours.h"

#include "platform/engine/PropertyMap.h"
#include "platform/engine/Time.h"
#include "platform/engine/rendering/TrailRenderer.h"

namespace Presentation {

void uvAnimation::ReadProperties(const engine::PropertyMap& p) {
  materialIndex = p.GetInt("materialIndex", materialIndex);
  textureName = p.GetString("textureName", textureName);
  uvAnimationRate = p.GetVector2("uvAnimationRate", uvAnimationRate);
}

void uvAnimation::LateUpdate() {
  const float dt = engine::Time::DeltaTime();
  // The offset advances before the renderer is checked, so scrolling carries on while it is
  // disabled. A rate of 1 over 0.02 s adds 0.02.
  uvOffset = {uvOffset.x + uvAnimationRate.x * dt, uvOffset.y + uvAnimationRate.y * dt};
  auto* renderer = GetComponent<engine::Renderer>();
  if (renderer == nullptr || !renderer->IsEnabled()) return;
  // An index outside the material list, negative included, skips the write instead of reading past
  // the end.
  if (static_cast<int>(renderer->GetSharedMaterials().size()) <= materialIndex || materialIndex < 0) return;
  const auto& material = renderer->GetMaterials()[static_cast<std::size_t>(materialIndex)];
  if (material) material->SetTextureOffset(textureName, uvOffset);
}

void MastAnimation::Start() { meshRenderer = GetComponent<engine::MeshRenderer>(); }

void MastAnimation::Update() {
  const engine::MeshRenderer* renderer = meshRenderer.Get();
  if (renderer == nullptr) return;
  if (const auto material = renderer->GetSharedMaterial())
    material->SetFloat("_mTime1", currentPlayTime / playTime);
}

void AutoMove::ReadProperties(const engine::PropertyMap& p) {
  move = p.GetBool("move", move);
  speed = p.GetVector3("speed", speed);
}

void AutoMove::FixedUpdate() {
  // No delta time is applied, so speed is a distance per physics step: 0.1 moves 5 units in 50
  // steps.
  if (move) GetTransform()->Translate(speed, engine::Space::Self);
}

void Rotate::Start() { angle = GetTransform()->EulerAngles(); }

void Rotate::Update() {
  // The stored angles are advanced and written back whole, so x and z keep their values from Start
  // and a rotation set elsewhere is overwritten. A frame of 0.02 s adds 2 degrees.
  angle.y += 100 * engine::Time::DeltaTime();
  GetTransform()->SetEulerAngles(angle);
}

void ParticleAutoDestruction::Start() {
  const engine::Transform* first = GetTransform()->GetChild(0);
  // Without a first child, or a system on it, the reference is empty and Update leaves the object
  // alive.
  m_Particle = first ? first->GetGameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
}

void ParticleAutoDestruction::Update() {
  const engine::ParticleSystem* particle = m_Particle.Get();
  if (particle && particle->IsStopped()) engine::Object::Destroy(GetGameObject());
}

void ResetTrailRenderer::Start() {
  if (auto* trail = GetComponent<engine::TrailRenderer>()) trail->Clear();
}

}  // namespace Presentation
