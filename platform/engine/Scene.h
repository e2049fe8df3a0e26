#pragma once
// A loaded (or loading) scene of the current engine, by value: a handle that stays valid while the
// scene is loaded. The default Scene{} is invalid.
#include <string>
#include <vector>

namespace engine {

class GameObject;

struct Scene {
  int handle = 0;

  [[nodiscard]] bool IsValid() const noexcept;
  [[nodiscard]] bool IsLoaded() const noexcept;
  // Empty for an invalid scene.
  [[nodiscard]] std::string Name() const;
  // Root objects of the scene in creation order.
  [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;
  [[nodiscard]] int RootCount() const { return static_cast<int>(GetRootGameObjects().size()); }
  friend bool operator==(Scene, Scene) noexcept = default;
};

}  // namespace engine
