#pragma once
// Every type a simulation keeps in its frames, with its storage size. Built once, in this order: the
// framework's own types (entity handle, asset id, SimBool and the fixed-point values, then the heap,
// transform, button, player and bit-set types), then the registered components and the game's other
// types together in ordinal (byte-wise) order of their names, last the frame globals. A type met
// again keeps its first entry. Read-only once built.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/simfw/frame/ComponentRegistry.h"
#include "platform/simfw/frame/TypeKey.h"

namespace simfw {

struct TypeInfo {
  std::string name;
  TypeKey key = nullptr;
  std::uint32_t size = 0;
};

template <class T>
[[nodiscard]] TypeInfo TypeInfoOf(std::string_view name) {
  return TypeInfo{std::string(name), TypeKeyOf<T>(), static_cast<std::uint32_t>(sizeof(T))};
}

class TypeRegistry {
 public:
  TypeRegistry(const ComponentRegistry& components, std::vector<TypeInfo> gameTypes);

  [[nodiscard]] std::span<const TypeInfo> Types() const noexcept { return types_; }
  // nullptr when the type is not in the registry.
  template <class T>
  [[nodiscard]] const TypeInfo* Find() const noexcept {
    return Find(TypeKeyOf<T>());
  }
  [[nodiscard]] const TypeInfo* Find(TypeKey key) const noexcept;
  [[nodiscard]] const TypeInfo* FindByName(std::string_view name) const noexcept;

 private:
  void Add(TypeInfo info);

  std::vector<TypeInfo> types_;
};

}  // namespace simfw
