#pragma once
// Entity templates ("prototypes"): an asset listing the components a new entity starts with, found by
// asset path (e.g. "Resources/DB/Prefabs/Entity/Scarecrow|EntityPrototype") or id; and the map, whose
// entities are created from their own inline templates when a match starts.
#include <string_view>
#include <vector>

#include "platform/simfw/assets/SimAsset.h"
#include "platform/simfw/frame/ComponentTemplate.h"

namespace simfw {

class EntityTemplate final : public SimAsset {
 public:
  static constexpr std::string_view kTypeName = "EntityTemplate";
  [[nodiscard]] std::string_view TypeName() const override { return kTypeName; }
  void Serialize(SimBitStream& stream, const AssetTypes& types) override { components.Serialize(stream, types); }

  ComponentTemplateList components;
};

class SimMap final : public SimAsset {
 public:
  static constexpr std::string_view kTypeName = "SimMap";
  [[nodiscard]] std::string_view TypeName() const override { return kTypeName; }
  void Serialize(SimBitStream& stream, const AssetTypes& types) override;

  // Map entity i + 1 is entities[i].
  std::vector<ComponentTemplateList> entities;
};

}  // namespace simfw
