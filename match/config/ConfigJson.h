#pragma once
// How the configuration assets write their fields in JSON: numbers and booleans as themselves,
// enumerations as their numbers, vectors as [x, y, z], lists as arrays. Reads throw
// nlohmann::json::exception on a value of the wrong type. For the config sources only.
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Vector3.h"

namespace Match::config_json {

inline nlohmann::json Write(const engine::Vector3& v) { return {v.x, v.y, v.z}; }
template <class T>
nlohmann::json Write(const T& value) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(value);
  } else {
    return value;
  }
}

inline void Read(const nlohmann::json& j, engine::Vector3& v) {
  v = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}
template <class T>
void Read(const nlohmann::json& j, T& value) {
  if constexpr (std::is_enum_v<T>) {
    value = static_cast<T>(j.get<std::underlying_type_t<T>>());
  } else {
    value = j.get<T>();
  }
}

}  // namespace Match::config_json
