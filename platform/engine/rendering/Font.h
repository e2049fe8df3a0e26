#pragma once
// A font. Headless, so no glyph is drawn: a font is a named asset that texts and scripts refer to.
// The asset kind "font" of built-in resources and bundles (its data carries nothing).
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Asset.h"

namespace engine {

class Font final : public Asset {
 public:
  static constexpr std::string_view kBundleType = "font";

  explicit Font(std::string name) : Asset(std::move(name)) {}

  [[nodiscard]] std::string Encode() const { return {}; }
  [[nodiscard]] static std::shared_ptr<Font> Decode(std::string name, std::string_view /*data*/) {
    return std::make_shared<Font>(std::move(name));
  }
};

}  // namespace engine
