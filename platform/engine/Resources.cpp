/*
 * Stores and finds shared assets by path in the current engine's asset registry, so each call acts
 * on whichever engine is current, and an asset already handed out outlives the removal of its
 * entry.
 */
#include "platform/engine/Resources.h"

#include "platform/engine/AssetRegistry.h"
#include "platform/engine/Engine.h"

namespace engine {

void Resources::Add(std::string path, std::shared_ptr<Asset> asset) {
  Engine::Current().Assets().resources.insert_or_assign(std::move(path), std::move(asset));
}

std::shared_ptr<Asset> Resources::Load(std::string_view path) {
  const auto& resources = Engine::Current().Assets().resources;
  const auto it = resources.find(path);
  return it == resources.end() ? nullptr : it->second;
}

void Resources::Remove(std::string_view path) {
  auto& resources = Engine::Current().Assets().resources;
  if (const auto it = resources.find(path); it != resources.end()) resources.erase(it);
}

}  // namespace engine
