/*
 * Turns the schema's non-component lists into type infos and builds the registry from them.
 */
#include "sim/setup/Schema.h"

#include <vector>

namespace Sim {

simfw::TypeRegistry MakeTypeRegistry(const simfw::ComponentRegistry& components) {
  std::vector<simfw::TypeInfo> types;
  const auto add = [&](const auto& entry) {
    types.push_back(simfw::TypeInfoOf<typename std::remove_cvref_t<decltype(entry)>::Type>(entry.name));
  };
  // kSchemaComponents is skipped here because those types reach the registry through `components`.
  ForEachSchemaEntry(kSchemaStructs, add);
  ForEachSchemaEntry(kSchemaEnums, add);
  ForEachSchemaEntry(kSchemaAssetRefs, add);
  return simfw::TypeRegistry(components, std::move(types));
}

}  // namespace Sim
