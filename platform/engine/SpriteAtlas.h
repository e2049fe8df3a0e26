#pragma once
// Sprite atlases: the asset kind "spriteatlas" of built-in resources and bundles. Headless, so an
// atlas is the set of sprite names it packs (a sprite is addressed by name, as images show them).
// Main thread only.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"

namespace engine {

class SpriteAtlas final : public Asset {
 public:
  static constexpr std::string_view kBundleType = "spriteatlas";

  SpriteAtlas(std::string name, std::set<std::string, std::less<>> sprites)
      : Asset(std::move(name)), sprites_(std::move(sprites)) {}

  [[nodiscard]] std::size_t SpriteCount() const noexcept { return sprites_.size(); }
  // The sprite packed under `name`; nullopt when the atlas has none of that name.
  [[nodiscard]] std::optional<std::string> GetSprite(std::string_view name) const;
  // Every sprite it packs, by name in order.
  [[nodiscard]] std::vector<std::string> GetSprites() const { return {sprites_.begin(), sprites_.end()}; }

  // Bundle form (JSON: an array of sprite names). Decode throws std::exception on malformed data,
  // an empty name or a name given twice.
  [[nodiscard]] std::string Encode() const;
  [[nodiscard]] static std::shared_ptr<SpriteAtlas> Decode(std::string name, std::string_view data);

 private:
  std::set<std::string, std::less<>> sprites_;
};

}  // namespace engine
