/*
 * Fades the goal net by rewriting the material of each mesh renderer collected at Start; before
 * that the list is empty and TransparencySet changes no material.
 */
#include "match/audience/NetScripts.h"

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Shader.h"

namespace Match {

void NetScripts::Start() {
  // Emptied first so that a second run would not list a renderer twice.
  renderer.clear();
  for (engine::MeshRenderer* mesh : GetGameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
    renderer.emplace_back(mesh);
}

void NetScripts::TransparencySet(float a) {
  const std::shared_ptr<engine::Shader> shader = engine::Shader::Find(kTransparentShader);
  // Only the shader swap is skipped then; the alpha is still written.
  if (shader == nullptr) spdlog::error("NetScripts: no shader {}: the net keeps its own", kTransparentShader);
  for (const auto& mesh : renderer) {
    engine::MeshRenderer* one = mesh.Get();
    const std::shared_ptr<engine::Material> material = one != nullptr ? one->GetMaterial() : nullptr;
    if (material == nullptr) continue;
    if (shader != nullptr) material->SetShader(shader);
    engine::Color color = material->GetColor();
    color.a = a;
    material->SetColor(color);
  }
}

}  // namespace Match
