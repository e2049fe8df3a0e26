#include "platform/simfw/assets/AssetDatabase.h"

#include <spdlog/spdlog.h>

namespace simfw {

bool AssetDatabase::Add(std::unique_ptr<SimAsset> asset) {
  if (!asset->id.IsValid()) {
    spdlog::error("assets: \"{}\" has no id", asset->path);
    return false;
  }
  if (byId_.contains(asset->id) || (!asset->path.empty() && byPath_.contains(asset->path))) {
    spdlog::error("assets: id {} or path \"{}\" is already in the database", asset->id.value, asset->path);
    return false;
  }
  if (!asset->path.empty()) byPath_.emplace(asset->path, asset.get());
  const AssetId id = asset->id;
  byId_.emplace(id, std::move(asset));
  return true;
}

const SimAsset* AssetDatabase::Find(AssetId id) const noexcept {
  const auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : found->second.get();
}

const SimAsset* AssetDatabase::Find(std::string_view path) const noexcept {
  const auto found = byPath_.find(path);
  return found == byPath_.end() ? nullptr : found->second;
}

}  // namespace simfw
