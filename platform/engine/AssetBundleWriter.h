#pragma once
// Writes bundle files (format in AssetBundle.h) for tests and tools.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/SpriteAtlas.h"

namespace engine {

class AssetBundleWriter {
 public:
  AssetBundleWriter& AddText(std::string name, std::string bytes);
  AssetBundleWriter& AddPrefab(std::string name, const PrefabNode& root);
  AssetBundleWriter& AddAudioClip(const AudioClip& clip);
  AssetBundleWriter& AddSpriteAtlas(const SpriteAtlas& atlas);
  // The asset "AssetBundleManifest": bundle name -> its direct dependencies.
  AssetBundleWriter& AddManifest(const std::map<std::string, std::vector<std::string>>& dependencies);
  // An asset of a kind registered in AssetTypes: its name, T::kBundleType and its Encode().
  template <class T>
  AssetBundleWriter& Add(const T& asset) {
    return AddRaw(asset.GetName(), std::string(T::kBundleType), asset.Encode());
  }
  // An asset of any type tag with its encoded data as is.
  AssetBundleWriter& AddRaw(std::string name, std::string type, std::string data);

  [[nodiscard]] std::string Encode() const;
  // Creates the folders; false (logged) when the file cannot be written.
  [[nodiscard]] bool WriteFile(const std::filesystem::path& path) const;

 private:
  struct Entry {
    std::string name, type, data;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
