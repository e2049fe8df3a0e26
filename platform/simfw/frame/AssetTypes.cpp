/*
 * Turns a type name into a fresh, default-constructed object by running the factory stored under
 * it. The maps keep the first factory emplaced, so registering a built-in name again changes
 * nothing.
 */
#include "platform/simfw/frame/AssetTypes.h"

#include "platform/simfw/frame/EntityTemplate.h"

namespace simfw {

AssetTypes::AssetTypes() {
  RegisterAsset<EntityTemplate>(std::string(EntityTemplate::kTypeName));
  RegisterAsset<SimMap>(std::string(SimMap::kTypeName));
}

std::unique_ptr<SimAsset> AssetTypes::MakeAsset(std::string_view name) const {
  const auto found = assets_.find(name);
  return found == assets_.end() ? nullptr : found->second();
}

std::unique_ptr<ComponentTemplate> AssetTypes::MakeComponentTemplate(std::string_view name) const {
  const auto found = components_.find(name);
  return found == components_.end() ? nullptr : found->second();
}

}  // namespace simfw
