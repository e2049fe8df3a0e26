/*
 * Keeps a linear list of registered component types, searched by name or by exact dynamic type.
 */
#include "platform/engine/ComponentTypes.h"

#include <vector>

namespace engine {
namespace {

// A function-local static exists from first use, so registration during static initialisation
// works.
std::vector<ComponentTypes::Entry>& Table() {
  static std::vector<ComponentTypes::Entry> table;
  return table;
}

}  // namespace

void ComponentTypes::Add(Entry entry) {
  for (auto& e : Table()) {
    if (e.name == entry.name) {
      // A repeated name replaces its entry, so names stay unique.
      e = std::move(entry);
      return;
    }
  }
  Table().push_back(std::move(entry));
}

const ComponentTypes::Entry* ComponentTypes::Find(std::string_view name) noexcept {
  for (const auto& e : Table())
    if (e.name == name) return &e;
  return nullptr;
}

std::string_view ComponentTypes::NameOf(const Component& component) noexcept {
  const std::type_index type(typeid(component));
  for (const auto& e : Table())
    if (e.type == type) return e.name;
  return {};
}

}  // namespace engine
