#include "framework/panels/PanelTemplate.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <spdlog/spdlog.h>

#include "framework/config/AppConst.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/Resources.h"

namespace Corvane {

std::shared_ptr<engine::Prefab> LoadPanelTemplate(const std::string& relative, LoadMode mode) {
  if (mode == LoadMode::Resources) return engine::Resources::Load<engine::Prefab>(relative);
  if (mode != LoadMode::AssetBundle) return nullptr;
  std::string lower = relative;
  std::ranges::transform(lower, lower.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::filesystem::path file = AppConst::bundlePath() + "/" + lower + AppConst::ExtName;
  const std::shared_ptr<engine::AssetBundle> bundle = engine::AssetBundle::LoadFromFile(file);
  if (bundle == nullptr) {
    spdlog::error("panel template bundle {} could not be opened", file.string());
    return nullptr;
  }
  // The asset is named like the bundle file without its extension.
  std::shared_ptr<engine::Prefab> prefab = bundle->LoadAsset<engine::Prefab>(file.stem().string());
  bundle->Unload(false);
  return prefab;
}

}  // namespace Corvane
