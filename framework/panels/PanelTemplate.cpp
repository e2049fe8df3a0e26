/*
 * Maps a panel's relative path to a prefab through the asset manager, as a resource path taken
 * unchanged or as a lower-cased bundle file path.
 */
#include "framework/panels/PanelTemplate.h"

#include <algorithm>
#include <cctype>

#include <spdlog/spdlog.h>

#include "framework/assets/AssetBundleManager.h"
#include "framework/config/AppConst.h"

namespace Corvane {

std::shared_ptr<engine::Prefab> LoadPanelTemplate(const std::string& relative, LoadMode mode) {
  AssetBundleManager* assets = AssetBundleManager::Instance;
  if (assets == nullptr) {
    spdlog::error("panel template {}: no asset manager", relative);
    return nullptr;
  }
  if (mode == LoadMode::Resources) return assets->Load<engine::Prefab>(relative);
  if (mode != LoadMode::AssetBundle) return nullptr;
  std::string lower = relative;
  // Only the relative part is lowered: "UI/BagPanel" becomes "ui/bagpanel", while bundle root and
  // extension keep their case. The unsigned char parameter matters, because tolower is undefined
  // for negative values.
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return assets->LoadAsset<engine::Prefab>(AppConst::bundlePath() + "/" + lower + AppConst::ExtName);
}

}  // namespace Corvane
