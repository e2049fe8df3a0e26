/*
 * Registers itself as Instance on creation, then optionally empties the canvas and marks the
 * camera and its own object to outlive scene loads; without a canvas only the registration
 * happens.
 */
#include "framework/ui/UIFrameWork.h"

#include <vector>

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"

namespace Corvane {
namespace {

void CollectActive(const engine::Transform& parent, std::vector<engine::GameObject*>& found) {
  for (engine::Transform* child : parent.Children()) {
    // Skips the whole subtree, so objects below an inactive one survive the clearing.
    if (!child->GetGameObject()->ActiveInHierarchy()) continue;
    found.push_back(child->GetGameObject());
    CollectActive(*child, found);
  }
}

}  // namespace

void UIFrameWork::Awake() {
  Instance = this;
  engine::Transform* canvas = m_Canvas.Get();
  if (canvas == nullptr) return;
  if (IsEnable) {
    // Gathered first, so the walk over the children has ended before the first Destroy.
    std::vector<engine::GameObject*> active;
    CollectActive(*canvas, active);
    for (engine::GameObject* go : active) engine::Object::Destroy(go);
  }
  if (engine::Camera* camera = m_Main.Get()) engine::Object::DontDestroyOnLoad(camera->GetGameObject());
  engine::Object::DontDestroyOnLoad(GetGameObject());
}

void UIFrameWork::OnDestroy() {
  // A newer instance may have taken over and must stay registered.
  if (Instance == this) Instance = nullptr;
}

void UIFrameWork::SetGUICameraProjection(bool IsOrthographic) {
  if (engine::Camera* camera = m_Main.Get())
    camera->SetOrthographic(IsOrthographic);
  else
    spdlog::error("UIFrameWork on {}: no UI camera to switch", GetGameObject()->GetName());
}

}  // namespace Corvane
