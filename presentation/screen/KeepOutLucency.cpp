/*
 * Fades walls that stand between this object and the lead role, and fades them back when they no
 * longer do. Every Update first asks for full opacity on the renderers remembered from the last
 * frame, then casts a ray to the role and asks for the lower alpha on what it hits. The order
 * matters because TransparencySet lets a later request replace an earlier one.
 */
#include "presentation/screen/KeepOutLucency.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/PropertyMap.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/tween/PropertyTween.h"
#include "presentation/scene/MatchSceneLink.h"

namespace Presentation {
namespace {

// Goes depth first through the object and its descendants, so a wall built from several child
// meshes fades as a whole.
void CollectRenderers(const engine::Transform& t, std::vector<engine::Renderer*>& out) {
  if (auto* renderer = t.GetGameObject()->GetComponent<engine::Renderer>()) out.push_back(renderer);
  for (const engine::Transform* child : t.Children()) CollectRenderers(*child, out);
}

}  // namespace

void KeepOutLucency::ReadProperties(const engine::PropertyMap& p) {
  m_DTduration = p.GetFloat("m_DTduration", m_DTduration);
  m_KeepOutLucency = p.GetFloat("m_KeepOutLucency", m_KeepOutLucency);
}

void KeepOutLucency::TransparencySet(engine::Renderer& renderer, float alpha) const {
  const auto material = renderer.GetMaterial();
  if (!material) return;
  // If the shader is not found the material keeps its own, and the colour is still tweened.
  if (auto shader = engine::Shader::Find("Transparent/Diffuse")) material->SetShader(shader);
  // Starting from the current colour keeps red, green and blue, so the tween changes alpha alone.
  engine::Color to = material->GetColor();
  to.a = alpha;
  // A new fade replaces the one running, so the last fade asked for in a frame is the one that plays.
  tween::KillTweensOf(&renderer);
  engine::Material* m = material.get();
  tween::To<engine::Color>([m] { return m->GetColor(); }, [m](engine::Color c) { m->SetColor(c); }, to,
                           m_DTduration, &renderer);
}

void KeepOutLucency::Update() {
  // The battle scene comes second, so its role wins when both scenes have one. When neither has
  // one, the previous target is kept.
  for (const MatchSceneLink* scene : {MatchSceneLink::Offline(), MatchSceneLink::Battle()})
    if (engine::Transform* role = scene ? scene->LeadRole() : nullptr) tar = role;
  const engine::Transform* role = tar.Get();
  if (role == nullptr) return;
  // A wall still in the way is asked for alpha 1 here and for m_KeepOutLucency below; the second
  // request kills the first tween, so it does not fade back in.
  for (const auto& renderer : listLastRend)
    if (renderer) TransparencySet(*renderer, 1);
  for (const auto& renderer : listMeshRenderer)
    if (renderer) TransparencySet(*renderer, 1);
  listLastRend.clear();
  listMeshRenderer.clear();

  const engine::Vector3 from = GetTransform()->Position();
  const engine::Vector3 toRole = role->Position() - from;
  // The ray ends at the role, so walls behind it do not count: with an offset of (3, 0, 4) the
  // length is 5, and a wall 6 units away is ignored.
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(from, toRole, toRole.Magnitude())) {
    if (hit.collider == nullptr || !hit.collider->GetGameObject()->CompareTag("Wall")) continue;
    std::vector<engine::Renderer*> renderers;
    CollectRenderers(*hit.collider->GetTransform(), renderers);
    for (engine::Renderer* renderer : renderers) {
      listLastRend.emplace_back(renderer);
      TransparencySet(*renderer, m_KeepOutLucency);
    }
  }
}

}  // namespace Presentation
