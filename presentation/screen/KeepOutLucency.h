#pragma once
// Keeps the local player's role visible: every frame, walls (objects tagged "Wall") between this
// object (the camera) and the role are faded to m_KeepOutLucency, and what was faded in the frame
// before is faded back to opaque first; a fade replaces the renderer's running one, so a wall that
// keeps blocking settles at the faded alpha. Faded materials are the renderers' own copies, switched to
// "Transparent/Diffuse" for good. The role is the offline scene's joystick role, else the match's (the
// match's wins when both exist); without either the last one is kept. Main thread only.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/rendering/Renderer.h"

namespace Presentation {

class KeepOutLucency : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> tar;
  std::vector<engine::Ref<engine::Renderer>> listLastRend;
  std::vector<engine::Ref<engine::MeshRenderer>> listMeshRenderer;
  float m_DTduration = 0.2f;
  float m_KeepOutLucency = 0.3f;

  // "m_DTduration", "m_KeepOutLucency".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Update() override;

 private:
  void TransparencySet(engine::Renderer& renderer, float alpha) const;
};

}  // namespace Presentation
