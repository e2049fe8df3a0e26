/*
 * Turns a tree of template nodes into live GameObjects, depth first: each node's transform is set
 * up, then its components are added, then its children are built. Type names are looked up in
 * ComponentTypes, and an unknown one is logged while the build goes on. Instantiate gives the root
 * its own active flag only once the whole tree exists.
 */
#include <spdlog/spdlog.h>

#include "platform/engine/Asset.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/GameObject.h"

namespace engine {
GameObject* Prefab::Build(const PrefabNode& node, Transform* parent, bool isRoot) {
  std::unique_ptr<Transform> transform;
  if (!node.transformType.empty()) {
    const ComponentTypes::Entry* entry = ComponentTypes::Find(node.transformType);
    if (entry && entry->makeTransform) {
      transform = entry->makeTransform();
    } else {
      spdlog::error("prefab object \"{}\": unknown transform type \"{}\"", node.name, node.transformType);
    }
  }
  // Also reached after an unknown transform type, so the object and its children are still built.
  if (!transform) transform = std::make_unique<Transform>();
  GameObject* go = GameObject::CreateWithTransform(node.name, std::move(transform), parent);
  // The root stays inactive while the tree is built, so no hook sees half a template.
  if (isRoot) go->SetActive(false);
  if (!isRoot) go->SetActive(node.active);
  go->SetTag(node.tag);
  go->SetLayer(node.layer);
  Transform* t = go->GetTransform();
  t->SetLocalPosition(node.localPosition);
  t->SetLocalRotation(node.localRotation);
  t->SetLocalScale(node.localScale);
  t->ReadProperties(node.transformProperties);
  for (const PrefabComponent& component : node.components) {
    const ComponentTypes::Entry* entry = ComponentTypes::Find(component.type);
    if (entry && entry->add) {
      entry->add(*go)->ReadProperties(component.properties);
    } else {
      spdlog::error("prefab object \"{}\": unknown component type \"{}\"", node.name, component.type);
    }
  }
  // Passing isRoot as false makes each child take its own active flag at once.
  for (const PrefabNode& child : node.children) Build(child, t, false);
  return go;
}

GameObject* Prefab::Instantiate(Transform* parent) const {
  GameObject* go = Build(root_, parent, true);
  go->SetActive(root_.active);
  return go;
}

}  // namespace engine
