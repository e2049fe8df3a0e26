#pragma once
// Map-authoring templates: a component's value as authored data, materialised onto an entity.
// Entity references in templates are map entity indices (1-based positions in the map, 0 = none),
// resolved against the entities the map created in this frame.
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/simfw/assets/SimBitStream.h"
#include "platform/simfw/frame/ComponentRegistry.h"
#include "platform/simfw/frame/EntityHandle.h"
#include "platform/simfw/frame/Frame.h"

namespace simfw {

class AssetTypes;

struct MapEntityIndex {
  std::int32_t value = 0;
};

class MaterializeContext {
 public:
  explicit MaterializeContext(std::span<const EntityHandle> mapEntities) noexcept : mapEntities_(mapEntities) {}
  // The map entity at a 1-based index; none for 0 and for an index the map does not have.
  [[nodiscard]] EntityHandle Resolve(MapEntityIndex index) const noexcept {
    if (index.value <= 0 || static_cast<std::size_t>(index.value) > mapEntities_.size()) return EntityHandle::None();
    return mapEntities_[static_cast<std::size_t>(index.value) - 1];
  }

 private:
  std::span<const EntityHandle> mapEntities_;
};

class ComponentTemplate;

// Walks templates by their type: a game's visitor adds an overload per template type of its own;
// templates it has none for reach this one.
class ComponentTemplateVisitor {
 public:
  virtual ~ComponentTemplateVisitor() = default;
  virtual void Visit(ComponentTemplate& /*other*/) {}
};

class ComponentTemplate {
 public:
  virtual ~ComponentTemplate() = default;
  [[nodiscard]] virtual std::string_view TypeName() const = 0;
  virtual void Serialize(SimBitStream& stream) = 0;
  // Builds the component from an all-zero value, sets it on the entity (replacing an existing one);
  // true when the component was newly added.
  virtual bool AddToEntity(Frame& frame, EntityHandle entity, const MaterializeContext& context) const = 0;
  // Hands the template to the visitor's overload for its own type.
  virtual void Dispatch(ComponentTemplateVisitor& visitor) { visitor.Visit(*this); }
};

// Sets a materialised component on an entity; true when it was newly added. A component it replaces
// has its heap collections freed first (the new value brings its own).
template <SimComponent T>
bool SetMaterialized(Frame& frame, EntityHandle entity, const T& value) {
  if (T* existing = frame.GetComponent<T>(entity)) {
    if constexpr (requires { existing->ClearPointers(frame); }) existing->ClearPointers(frame);
    *existing = value;
    return false;
  }
  return frame.AddComponent(entity, value) != nullptr;
}

// The template of a component without entity or heap references: its bytes, copied as they are.
template <SimComponent T>
class PlainComponentTemplate final : public ComponentTemplate {
 public:
  PlainComponentTemplate(std::string_view typeName, const T& initial = T{}) : typeName_(typeName), value(initial) {}
  [[nodiscard]] std::string_view TypeName() const override { return typeName_; }
  void Serialize(SimBitStream& stream) override {
    stream.SerializeBytes(std::span(reinterpret_cast<std::uint8_t*>(&value), sizeof(T)));
  }
  bool AddToEntity(Frame& frame, EntityHandle entity, const MaterializeContext& /*context*/) const override {
    return SetMaterialized(frame, entity, value);
  }

 private:
  std::string typeName_;

 public:
  T value{};
};

// The components of one entity template, in authored order.
class ComponentTemplateList {
 public:
  void Serialize(SimBitStream& stream, const AssetTypes& types);
  // Materialises every component onto `entity`, in order.
  void Materialize(Frame& frame, EntityHandle entity, const MaterializeContext& context) const;

  std::vector<std::unique_ptr<ComponentTemplate>> components;
};

}  // namespace simfw
