#pragma once
// Registers the match configuration kinds by name, so bundles and templates can name them: the
// asset kinds "gameconfig", "battlegameconfig", "footballerconfig", "footballdoorframeconfig"
// (AssetTypes) and the components "BattleRolePosConfig", "FootballSceneObjectManager"
// (ComponentTypes). Call once at start-up, before such data is read.
#include <memory>
#include <string_view>

#include <spdlog/spdlog.h>

#include "platform/engine/AssetLookup.h"

namespace Match {

void RegisterMatchConfigTypes();

// The configuration asset of that name and kind from the built-in resources or the open bundles;
// null (logged) when there is none.
template <class T>
[[nodiscard]] std::shared_ptr<T> LoadMatchConfig(std::string_view name) {
  std::shared_ptr<T> config = engine::AssetLookup::Find<T>(name);
  if (!config) spdlog::error("match configuration \"{}\" ({}) not found", name, T::kBundleType);
  return config;
}

}  // namespace Match
