/*
 * Resolves an asset name to the first match of the wanted kind, trying the built-in resource
 * before the open bundles.
 */
#include "platform/engine/AssetLookup.h"

#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace engine {

std::shared_ptr<Asset> AssetLookup::Find(std::string_view name, bool (*isKind)(const Asset&)) {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  if (auto resource = Resources::Load(name); resource && isKind(*resource)) return resource;
  for (const auto& [path, weak] : engine->Assets().openBundles) {
    const std::shared_ptr<AssetBundle> bundle = weak.lock();
    if (!bundle) continue;
    // An asset of another kind under this name does not end the search; a later bundle may hold
    // the right one.
    if (auto asset = bundle->LoadAsset(name); asset && isKind(*asset)) return asset;
  }
  return nullptr;
}

}  // namespace engine
