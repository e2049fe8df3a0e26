#pragma once
// Process-wide table of component types known by name: for look-ups by type name and for building
// components named in data (prefabs). Register a type once, before use (main thread).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace engine {

class Component;
class GameObject;
class Transform;

class ComponentTypes {
 public:
  struct Entry {
    std::string name;
    std::type_index type;
    std::function<Component*(GameObject&)> add;               // AddComponent; null for transforms
    std::function<std::unique_ptr<Transform>()> makeTransform;  // transform types only
    std::function<bool(const Component&)> isInstance;         // the type or a subclass of it
  };

  template <class T>
  static void Register(std::string name);
  [[nodiscard]] static const Entry* Find(std::string_view name) noexcept;
  // Registered name of the component's own type, or empty.
  [[nodiscard]] static std::string_view NameOf(const Component& component) noexcept;

 private:
  static void Add(Entry entry);
};

}  // namespace engine

#include "platform/engine/GameObject.h"

namespace engine {

template <class T>
void ComponentTypes::Register(std::string name) {
  Entry entry{std::move(name), std::type_index(typeid(T)), nullptr, nullptr,
              [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
  if constexpr (std::is_base_of_v<Transform, T>) {
    entry.makeTransform = [] { return std::unique_ptr<Transform>(std::make_unique<T>()); };
  } else {
    entry.add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
  }
  Add(std::move(entry));
}

}  // namespace engine
