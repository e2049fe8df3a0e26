/*
 * Looks sprite names up in an ordered set and converts that set to and from a JSON array, which
 * Encode writes in name order.
 */
#include "platform/engine/SpriteAtlas.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

std::optional<std::string> SpriteAtlas::GetSprite(std::string_view name) const {
  const auto it = sprites_.find(name);
  if (it == sprites_.end()) return std::nullopt;
  return *it;
}

std::string SpriteAtlas::Encode() const { return nlohmann::json(sprites_).dump(); }

std::shared_ptr<SpriteAtlas> SpriteAtlas::Decode(std::string name, std::string_view data) {
  std::set<std::string, std::less<>> sprites;
  // Text that is not JSON, or not an array of strings, throws here from the library.
  for (const auto& sprite : nlohmann::json::parse(data).get<std::vector<std::string>>()) {
    if (sprite.empty()) throw std::runtime_error("sprite atlas \"" + name + "\" has a sprite without a name");
    // insert reports false for a name already present, so ["a","b","a"] throws at the third entry.
    if (!sprites.insert(sprite).second)
      throw std::runtime_error("sprite atlas \"" + name + "\" packs \"" + sprite + "\" twice");
  }
  return std::make_shared<SpriteAtlas>(std::move(name), std::move(sprites));
}

}  // namespace engine
