/*
 * Creates game objects, finds them by name, path or tag, and attaches components to them. The
 * current Engine owns the objects; each object owns its components, with the Transform created
 * alongside it as the first entry. Searches by name or tag walk the engine's objects in creation
 * order and skip inactive ones, so the oldest active match wins.
 */
#include "platform/engine/GameObject.h"

#include <spdlog/spdlog.h>

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HierarchyVersion.h"
#include "platform/engine/SceneManager.h"

namespace engine {
namespace {

// Whether `go` is at the end of a chain of names (the last one its own); `anchored`: the chain
// must start at a root.
bool MatchesPath(const GameObject& go, std::string_view path, bool anchored) {
  // Compares names from the leaf upwards: for "A/B", go must be named B and its parent A. If
  // parents run out before names do, t is null and the match fails.
  const Transform* t = go.GetTransform();
  while (true) {
    const auto slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!t || t->GetGameObject()->GetName() != last) return false;
    if (slash == std::string_view::npos) return !anchored || t->Parent() == nullptr;
    path = path.substr(0, slash);
    t = t->Parent();
  }
}

}  // namespace

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return CreateWithTransform(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject* GameObject::CreateWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                            Transform* parent) {
  Engine& engine = Engine::Current();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = engine.Adopt(std::move(owned));
  transform->gameObject_ = go;
  // Taken before the move below empties the unique_ptr; the Transform itself stays at the same
  // address, so this raw pointer remains valid.
  go->transform_ = transform.get();
  go->components_.push_back(std::move(transform));
  go->sceneHandle_ = engine.Scenes().SceneForNewRoot();
  if (parent) go->transform_->SetParent(parent, false);
  return go;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  const bool isPath = nameOrPath.find('/') != std::string_view::npos;
  const bool anchored = !nameOrPath.empty() && nameOrPath.front() == '/';
  // isPath was computed before this strip, so "/A" still goes through MatchesPath as "A" and
  // matches only a root.
  if (anchored) nameOrPath.remove_prefix(1);
  for (GameObject* go : Engine::Current().AllGameObjects()) {
    if (!go->activeInHierarchy_) continue;
    if (isPath ? MatchesPath(*go, nameOrPath, anchored) : go->GetName() == nameOrPath) return go;
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* go : Engine::Current().AllGameObjects())
    if (go->activeInHierarchy_ && go->tag_ == tag) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  for (GameObject* go : Engine::Current().AllGameObjects())
    if (go->activeInHierarchy_ && go->tag_ == tag) found.push_back(go);
  return found;
}

Scene GameObject::GetScene() const noexcept {
  const Transform* t = transform_;
  while (t->Parent()) t = t->Parent();
  // Only the root's handle counts; a child's own sceneHandle_ is not consulted.
  return Scene{t->GetGameObject()->sceneHandle_};
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Engine::Current().OnHierarchyActiveChanged(*this);
}

Component* GameObject::GetComponent(std::string_view typeName) const noexcept {
  const ComponentTypes::Entry* entry = ComponentTypes::Find(typeName);
  if (!entry) return nullptr;
  for (const auto& c : components_)
    if (entry->isInstance(*c)) return c.get();
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Engine& engine = Engine::Current();
  component->gameObject_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  BumpHierarchyVersion();
  if (auto* b = dynamic_cast<Behaviour*>(raw)) {
    // Destruction requested by hooks during this block waits at least until the scope closes, so b
    // and this object stay usable between the calls.
    const Engine::HookScope scope(engine);
    engine.Register(*b);
    if (activeInHierarchy_) {
      engine.Awaken(*b);
      // activeInHierarchy_ is read again because a hook run by Awaken may have deactivated the
      // object.
      if (b->IsEnabled() && activeInHierarchy_) engine.Enable(*b);
    }
  }
}

}  // namespace engine
