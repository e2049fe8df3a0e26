/*
 * Copies the half length between the asset's fixed-point value and the float used here.
 */
#include "framework/tables/GameDataConfig.h"

#include <spdlog/spdlog.h>

#include "sim/data/GameData.h"

namespace Corvane {

void GameDataConfig::Awake() {
  // Set before the early return, so the component is reachable even without an asset.
  instance = this;
  if (!gameDataAsset) {
    spdlog::warn("GameDataConfig: no game data asset; the half stays {} s", gameTime);
    return;
  }
  // Raw 19660800 / 65536 gives 300 seconds.
  gameTime = static_cast<float>(gameDataAsset->gameTime.raw) / 65536.0f;
}

void GameDataConfig::OnDestroy() {
  // A newer component may have taken the pointer.
  if (instance == this) instance = nullptr;
}

void GameDataConfig::UpdateAssetData() {
  if (gameDataAsset) gameDataAsset->gameTime = simfw::SimFixed::FromFloat(gameTime);
}

}  // namespace Corvane
