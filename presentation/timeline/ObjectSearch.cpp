/*
 * Searches a transform tree recursively by exact name, or the whole scene when no root is given,
 * for the tracks that name their objects.
 */
#include "presentation/timeline/ObjectSearch.h"

#include <spdlog/spdlog.h>

namespace Presentation {

engine::GameObject* FindInHierarchy(const engine::Transform& root, std::string_view name) {
  if (root.GetGameObject()->GetName() == name) return root.GetGameObject();
  // A deep match under the first child beats a direct second child of the same name.
  for (const engine::Transform* child : root.Children())
    if (engine::GameObject* found = FindInHierarchy(*child, name)) return found;
  return nullptr;
}

engine::GameObject* FindNamed(const engine::Transform* root, std::string_view name) {
  return root ? FindInHierarchy(*root, name) : engine::GameObject::Find(name);
}

void ReportMissing(std::string_view name) { spdlog::error("未找到对象：{}", name); }

}  // namespace Presentation
