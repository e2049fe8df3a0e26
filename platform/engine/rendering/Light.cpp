/*
 * Fills a light from template properties, passing each current value as the fallback so that a
 * property left out changes nothing.
 */
#include "platform/engine/rendering/Light.h"

#include <array>
#include <string_view>

namespace engine {
namespace {

// The index of the word becomes the enum value, so a table must keep its enum's order: "point" is
// at 2, as is LightType::Point.
template <class Enum, std::size_t N>
Enum ReadWord(const PropertyMap& p, std::string_view key, const std::array<std::string_view, N>& words, Enum fallback) {
  const std::string word = p.GetString(key);
  for (std::size_t i = 0; i < N; ++i)
    if (words[i] == word) return static_cast<Enum>(i);
  return fallback;
}

}  // namespace

void Light::ReadProperties(const PropertyMap& p) {
  static constexpr std::array<std::string_view, 3> kTypes = {"spot", "directional", "point"};
  static constexpr std::array<std::string_view, 3> kShadows = {"none", "hard", "soft"};
  type_ = ReadWord(p, "type", kTypes, type_);
  color_ = p.GetColor("color", color_);
  // The setter raises a negative intensity to 0.
  SetIntensity(p.GetFloat("intensity", intensity_));
  range_ = p.GetFloat("range", range_);
  spotAngle_ = p.GetFloat("spotAngle", spotAngle_);
  shadows_ = ReadWord(p, "shadows", kShadows, shadows_);
}

}  // namespace engine
