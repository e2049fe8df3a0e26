#pragma once
// Small behaviours of effect objects:
//   uvAnimation              scrolls a texture of one of its renderer's materials, every late update
//   MastAnimation (and the identical MastAnimationEffect)
//                            writes currentPlayTime / playTime to "_mTime1" of its mesh renderer's
//                            shared material every frame; the times are advanced by their users
//   AutoMove                 moves by `speed` along its own axes every physics step while `move`
//   Rotate                   spins 100 degrees a second about the up axis
//   ParticleAutoDestruction  destroys its object once the first child's particle system stopped
//   ResetTrailRenderer       clears its trail at the first frame
//   InstanceObj              a marker holding two objects
// Main thread only.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/rendering/ParticleSystem.h"
#include "platform/engine/rendering/Renderer.h"

namespace Presentation {

class uvAnimation : public engine::Behaviour {
 public:
  int materialIndex = 0;
  std::string textureName = "_MainTex";
  engine::Vector2 uvAnimationRate{1, 0};
  engine::Vector2 uvOffset{0, 0};

  // "materialIndex", "textureName", "uvAnimationRate".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void LateUpdate() override;
};

class MastAnimation : public engine::Behaviour {
 public:
  float currentPlayTime = 0;
  float playTime = 2;
  engine::Ref<engine::MeshRenderer> meshRenderer;

 protected:
  void Start() override;
  void Update() override;
};
class MastAnimationEffect final : public MastAnimation {};

class AutoMove : public engine::Behaviour {
 public:
  bool move = false;
  engine::Vector3 speed;
  // "move", "speed".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void FixedUpdate() override;
};

class Rotate : public engine::Behaviour {
 public:
  engine::Vector3 angle;

 protected:
  void Start() override;
  void Update() override;
};

class ParticleAutoDestruction : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> m_Particle;
  bool m_Stopped = false;

 protected:
  void Start() override;
  void Update() override;
};

class ResetTrailRenderer : public engine::Behaviour {
 protected:
  void Start() override;
};

class InstanceObj : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> preObj, obj;
};

}  // namespace Presentation
