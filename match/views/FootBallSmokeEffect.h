#pragma once
// FootBallSmokeEffect: ground smoke that follows a target (the ball) and emits while the target is
// on the ground (its height at or below m_GroundClampY). Editor fields: "target" (the path of the
// followed object), "groundClampY"; the particle system is the one on the effect's own object unless
// set. Main thread only.
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/engine/rendering/ParticleSystem.h"

namespace Match {

class FootBallSmokeEffect : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> m_Target;
  engine::Ref<engine::ParticleSystem> m_Particle;
  std::optional<engine::ParticleSystem::EmissionModule> m_EmissionModule;  // taken at the first frame
  float m_GroundClampY = -1.4f;

  // Switches the emission to IsShow when it differs.
  void SetEmissionShow(bool IsShow);
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  std::string targetPath_;
};

}  // namespace Match
