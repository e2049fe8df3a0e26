#pragma once
// Where panel templates are loaded from, through the asset manager and its cache: a bundle file below
// the bundle root, or the built-in resources. Null (logged) when nothing is there.
#include <memory>
#include <string>

#include "framework/panels/ViewLayer.h"
#include "platform/engine/Asset.h"

namespace Corvane {

// `relative` is directory + "/" + object name; bundle files are lower-cased with AppConst::ExtName.
[[nodiscard]] std::shared_ptr<engine::Prefab> LoadPanelTemplate(const std::string& relative, LoadMode mode);

}  // namespace Corvane
