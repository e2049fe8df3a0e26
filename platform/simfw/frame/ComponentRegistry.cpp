/*
 * Hands out type indices in registration order and keeps two tables in step: types_ by index, and
 * indexByNumber_ from component number to index.
 */
#include "platform/simfw/frame/ComponentRegistry.h"

#include <atomic>
#include <cassert>

namespace simfw {

std::uint32_t NextComponentNumber() noexcept {
  static std::atomic<std::uint32_t> counter{0};
  // Relaxed order is enough, as callers need only distinct values.
  return counter.fetch_add(1, std::memory_order_relaxed);
}

int ComponentRegistry::Add(ComponentInfo info) {
  assert((info.number >= indexByNumber_.size() || indexByNumber_[info.number] < 0) &&
         "component type registered twice");
  assert(FindByName(info.name) < 0 && "component name registered twice");
  assert(types_.size() < static_cast<std::size_t>(kMaxComponentTypes));
  // Numbers are shared by the whole process, so they can run ahead of this registry. If number 5
  // comes first, the table grows to six entries, five of them -1.
  if (info.number >= indexByNumber_.size()) indexByNumber_.resize(info.number + 1, -1);
  indexByNumber_[info.number] = static_cast<int>(types_.size());
  types_.push_back(std::move(info));
  return static_cast<int>(types_.size()) - 1;
}

void ComponentRegistry::SetCapacity(int index, std::uint32_t capacity) noexcept {
  ComponentInfo& info = types_[static_cast<std::size_t>(index)];
  assert(!info.singleton && "a singleton's pool holds one");
  info.capacity = capacity;
}

int ComponentRegistry::FindByName(std::string_view name) const noexcept {
  for (std::size_t i = 0; i < types_.size(); ++i) {
    if (types_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace simfw
