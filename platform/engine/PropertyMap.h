#pragma once
// Named settings as data files carry them: text values, read with a type and a default. A value
// that does not parse as the asked type reads as the default. Vectors and colours are written as
// comma-separated numbers ("0.5,1", "1,0,0,1").
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Vector4.h"

namespace engine {

class PropertyMap {
 public:
  PropertyMap() = default;
  PropertyMap(std::initializer_list<std::pair<const std::string, std::string>> values) : values_(values) {}

  void Set(std::string key, std::string value) { values_.insert_or_assign(std::move(key), std::move(value)); }
  [[nodiscard]] bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
  [[nodiscard]] bool Empty() const noexcept { return values_.empty(); }
  [[nodiscard]] const std::map<std::string, std::string, std::less<>>& Values() const noexcept { return values_; }

  [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  [[nodiscard]] float GetFloat(std::string_view key, float fallback) const;
  [[nodiscard]] int GetInt(std::string_view key, int fallback) const;
  // "true" or "1" / "false" or "0".
  [[nodiscard]] bool GetBool(std::string_view key, bool fallback) const;
  [[nodiscard]] Vector2 GetVector2(std::string_view key, Vector2 fallback) const;
  [[nodiscard]] Vector3 GetVector3(std::string_view key, Vector3 fallback) const;
  [[nodiscard]] Vector4 GetVector4(std::string_view key, Vector4 fallback) const;
  [[nodiscard]] Color GetColor(std::string_view key, Color fallback) const;
  friend bool operator==(const PropertyMap&, const PropertyMap&) = default;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
