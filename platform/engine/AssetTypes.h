#pragma once
// Process-wide table of the asset kinds that layers built on the engine add to bundles (materials,
// meshes, animator controllers, ...), by their type tag in the bundle file (AssetBundle.h). The
// engine's own kinds are not listed here. Register a kind once, before bundles holding it are
// opened (main thread).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Asset;

class AssetTypes {
 public:
  // Builds the asset from its encoded data; throws std::exception on malformed data.
  using Decoder = std::function<std::shared_ptr<Asset>(std::string name, std::string_view data)>;

  // Replaces what the tag decoded before.
  static void Register(std::string type, Decoder decoder);
  // Registers T's decoder under T::kBundleType (T::Decode(name, data)).
  template <class T>
  static void Register() {
    Register(std::string(T::kBundleType),
             [](std::string name, std::string_view data) -> std::shared_ptr<Asset> { return T::Decode(std::move(name), data); });
  }
  // Null when no layer registered the tag.
  [[nodiscard]] static const Decoder* Find(std::string_view type) noexcept;
};

}  // namespace engine
