/*
 * Keeps text properties in a map that Awake fills from the propertys list. ReadProperties only
 * extends that list, so it has to run before Awake for its entries to be found by Get; Set and Add
 * change the map alone.
 */
#include "framework/ui/UIProperty.h"

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"

namespace Corvane {

void UIProperty::Awake() {
  for (const PropertyInfo& info : propertys) {
    // A duplicate would otherwise stop the component short of the keys listed after it.
    if (!dic.emplace(info.key, info.property).second)
      spdlog::error("UIProperty on {}: the key \"{}\" is listed twice; the first is kept", GetGameObject()->GetName(),
                    info.key);
  }
}

std::optional<std::string> UIProperty::Get(const std::string& key) const {
  const auto it = dic.find(key);
  if (it != dic.end()) return it->second;
  spdlog::error("UIProperty on {}: no property \"{}\"", GetGameObject()->GetName(), key);
  return std::nullopt;
}

void UIProperty::Set(const std::string& key, std::string value) { dic.insert_or_assign(key, std::move(value)); }

bool UIProperty::Add(const std::string& key, std::string value) {
  if (dic.emplace(key, std::move(value)).second) return true;
  spdlog::error("UIProperty on {}: the property \"{}\" already exists", GetGameObject()->GetName(), key);
  return false;
}

void UIProperty::ReadProperties(const engine::PropertyMap& p) {
  for (int i = 0;; ++i) {
    const std::string prefix = "propertys." + std::to_string(i) + ".";
    // The numbering must have no gap: with entries 0, 1 and 3 the loop stops at 2 and entry 3 is
    // not read.
    if (!p.Has(prefix + "key")) break;
    propertys.push_back({p.GetString(prefix + "key"), p.GetString(prefix + "property")});
  }
}

}  // namespace Corvane
