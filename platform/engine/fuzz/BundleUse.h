#pragma once
// What the bundle fuzz targets do with a bundle that decoded: load every asset and use it as the
// client does (every property read with every type, a clip's length, a manifest's dependency walk,
// cycles included).
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/SpriteAtlas.h"

namespace engine::fuzz {

inline void ReadEveryProperty(const PropertyMap& properties) {
  for (const auto& [key, value] : properties.Values()) {
    (void)properties.GetFloat(key, 0.0F);
    (void)properties.GetInt(key, 0);
    (void)properties.GetBool(key, false);
    (void)properties.GetVector4(key, {});
    (void)properties.GetColor(key, {});
  }
}

inline void UseNode(const PrefabNode& node) {
  ReadEveryProperty(node.transformProperties);
  for (const PrefabComponent& component : node.components) ReadEveryProperty(component.properties);
  for (const PrefabNode& child : node.children) UseNode(child);
}

inline void UseBundle(const AssetBundle& bundle) {
  for (const std::string& name : bundle.GetAllAssetNames()) {
    const std::shared_ptr<Asset> asset = bundle.LoadAsset(name);
    if (const auto* prefab = dynamic_cast<const Prefab*>(asset.get())) {
      UseNode(prefab->Root());
    } else if (const auto* clip = dynamic_cast<const AudioClip*>(asset.get())) {
      (void)clip->Length();
    } else if (const auto* atlas = dynamic_cast<const SpriteAtlas*>(asset.get())) {
      (void)atlas->GetSprite(name);
    } else if (const auto* manifest = dynamic_cast<const AssetBundleManifest*>(asset.get())) {
      for (const std::string& listed : manifest->GetAllAssetBundles())
        (void)manifest->GetAllDependencies(listed);
    }
  }
}

}  // namespace engine::fuzz
