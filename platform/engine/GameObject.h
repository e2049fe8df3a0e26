#pragma once
// A scene object: a name, a Transform, components, a tag, a layer and an active flag. Game objects
// are owned by the current Engine and belong to the scene of their root; create them with
// GameObject::Create and end them with Object::Destroy. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace engine {

class GameObject final : public Object {
 public:
  ~GameObject() override;

  // A new active object in the current engine's active scene (or under `parent`).
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // The same with a Transform subclass as its transform (RectTransform for UI objects).
  template <class TTransform>
  static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    return CreateWithTransform(std::move(name), std::make_unique<TTransform>(), parent);
  }
  // First object active in the hierarchy with this name, in creation order. A name with "/" is a
  // path of names down the hierarchy; a leading "/" anchors it at a root. Null when none.
  [[nodiscard]] static GameObject* Find(std::string_view nameOrPath);
  [[nodiscard]] static GameObject* FindWithTag(std::string_view tag);
  [[nodiscard]] static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  [[nodiscard]] Transform* GetTransform() const noexcept { return transform_; }
  [[nodiscard]] Scene GetScene() const noexcept;
  [[nodiscard]] bool ActiveSelf() const noexcept { return activeSelf_; }
  [[nodiscard]] bool ActiveInHierarchy() const noexcept { return activeInHierarchy_; }
  // Runs Awake/OnEnable or OnDisable on every component whose active-in-hierarchy state changes.
  void SetActive(bool active);
  [[nodiscard]] const std::string& GetTag() const noexcept { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept { return tag_ == tag; }
  [[nodiscard]] int GetLayer() const noexcept { return layer_; }
  void SetLayer(int layer) noexcept { layer_ = layer; }

  // Adds a default-constructed T; Awake and OnEnable run at once when the object is active.
  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T>);
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  // First component that is a T (Transform included), pending-destroy ones too; null when none.
  template <class T>
  [[nodiscard]] T* GetComponent() const noexcept {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const Transform* child : transform_->Children())
      if (T* t = child->GetGameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  // This object first, then each ancestor.
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const noexcept {
    for (const Transform* t = transform_; t; t = t->Parent())
      if (T* c = t->GetGameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  // First component whose type is registered (ComponentTypes) under this name, or a subclass of
  // it; null when none.
  [[nodiscard]] Component* GetComponent(std::string_view typeName) const noexcept;
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const noexcept { return components_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Object;
  friend class Prefab;
  explicit GameObject(std::string name);
  static GameObject* CreateWithTransform(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    for (const Transform* child : transform_->Children())
      child->GetGameObject()->CollectInChildren(found, includeInactive);
  }

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  int sceneHandle_ = 0;  // meaningful on roots; children follow their root
  std::size_t engineIndex_ = 0;  // slot in the engine's object list
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
