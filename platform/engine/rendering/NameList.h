#pragma once
// Rendering-internal: the comma-separated names that template properties list (materials, bones).
#include <string_view>
#include <vector>

namespace engine::name_list {

// Each name between commas, empty ones left out.
[[nodiscard]] inline std::vector<std::string_view> Split(std::string_view names) {
  std::vector<std::string_view> out;
  while (!names.empty()) {
    const std::size_t comma = names.find(',');
    const std::string_view name = names.substr(0, comma);
    if (!name.empty()) out.push_back(name);
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
  }
  return out;
}

}  // namespace engine::name_list
