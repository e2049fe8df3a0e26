/*
 * Copies the target's position to the effect each frame and switches the particle emission by the
 * target's height. Start resolves the target path, the particle system and its emission module,
 * and Update relies on them.
 */
#include "match/views/FootBallSmokeEffect.h"

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"

namespace Match {

void FootBallSmokeEffect::ReadProperties(const engine::PropertyMap& properties) {
  targetPath_ = properties.GetString("target");
  m_GroundClampY = properties.GetFloat("groundClampY", m_GroundClampY);
}

void FootBallSmokeEffect::Start() {
  // A target that is already set wins over the path from the editor field.
  if (!m_Target && !targetPath_.empty()) {
    if (engine::GameObject* target = engine::GameObject::Find(targetPath_)) {
      m_Target = target->GetTransform();
    } else {
      spdlog::error("FootBallSmokeEffect: no target \"{}\"", targetPath_);
    }
  }
  if (!m_Particle) m_Particle = GetGameObject()->GetComponent<engine::ParticleSystem>();
  if (engine::ParticleSystem* particle = m_Particle.Get()) m_EmissionModule = particle->Emission();
}

void FootBallSmokeEffect::Update() {
  engine::Transform* target = m_Target.Get();
  // Without a target the effect stays where it is and its emission is left unchanged.
  if (target == nullptr) return;
  const engine::Vector3 position = target->Position();
  GetGameObject()->GetTransform()->SetPosition(position);
  // The limit is inclusive: with the default -1.4, a height of -1.4 emits and -1.3 does not.
  SetEmissionShow(position.y <= m_GroundClampY);
}

void FootBallSmokeEffect::SetEmissionShow(bool IsShow) {
  if (m_EmissionModule && m_EmissionModule->Enabled() != IsShow) m_EmissionModule->SetEnabled(IsShow);
}

}  // namespace Match
