#pragma once
// The three panel layers; each layer's parent is the scene object named the member + "Canvas".
// Where panel templates come from.
#include <cstdint>
#include <string_view>

namespace Corvane {

enum class ViewLayer : std::int32_t { BackgroundLayer = 0, NormalLayer = 1, PopupLayer = 2 };
inline constexpr ViewLayer kViewLayers[] = {ViewLayer::BackgroundLayer, ViewLayer::NormalLayer,
                                            ViewLayer::PopupLayer};

[[nodiscard]] constexpr std::string_view ViewLayerName(ViewLayer layer) noexcept {
  switch (layer) {
    case ViewLayer::BackgroundLayer:
      return "BackgroundLayer";
    case ViewLayer::NormalLayer:
      return "NormalLayer";
    case ViewLayer::PopupLayer:
      return "PopupLayer";
  }
  return "";
}

enum class LoadMode : std::int32_t { AssetBundle = 0, Resources = 1 };

}  // namespace Corvane
