#pragma once
// Built-in resources of the current engine: assets shipped inside the application, addressed by a
// path without extension ("UI/StartLoadingPanel"). The application (or a test) adds them; Load
// answers null for a path that holds nothing or holds another kind.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Asset.h"

namespace engine {

class Resources {
 public:
  // Replaces what the path held.
  static void Add(std::string path, std::shared_ptr<Asset> asset);
  [[nodiscard]] static std::shared_ptr<Asset> Load(std::string_view path);
  template <class T>
  [[nodiscard]] static std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(Load(path));
  }
  static void Remove(std::string_view path);
};

}  // namespace engine
