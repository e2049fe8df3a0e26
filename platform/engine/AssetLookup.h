#pragma once
// Assets named in data (a template's animator controller, a renderer's materials, a material's
// textures): the built-in resource at that path, else the asset of that name in the bundles open
// in the current engine, in the order of their file paths. Main thread only.
#include <memory>
#include <string_view>

#include "platform/engine/Asset.h"

namespace engine {

class AssetLookup {
 public:
  // Null (not logged) when no resource or open bundle holds an asset of that name and kind, or no
  // engine runs (bundle bytes decoded on their own).
  [[nodiscard]] static std::shared_ptr<Asset> Find(std::string_view name, bool (*isKind)(const Asset&));
  template <class T>
  [[nodiscard]] static std::shared_ptr<T> Find(std::string_view name) {
    return std::static_pointer_cast<T>(Find(name, [](const Asset& a) { return dynamic_cast<const T*>(&a) != nullptr; }));
  }
};

}  // namespace engine
