#include "platform/simfw/frame/ComponentRegistry.h"

#include <atomic>
#include <cassert>

namespace simfw {
namespace {

std::uint64_t NextSerial() noexcept {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

}  // namespace

ComponentRegistry::ComponentRegistry() : serial_(NextSerial()) {}

int ComponentRegistry::Add(ComponentInfo info) {
  assert(Find(info.key) < 0 && "component type registered twice");
  assert(FindByName(info.name) < 0 && "component name registered twice");
  assert(types_.size() < static_cast<std::size_t>(kMaxComponentTypes));
  types_.push_back(std::move(info));
  serial_ = NextSerial();
  return static_cast<int>(types_.size()) - 1;
}

int ComponentRegistry::Find(TypeKey key) const noexcept {
  for (std::size_t i = 0; i < types_.size(); ++i) {
    if (types_[i].key == key) return static_cast<int>(i);
  }
  return -1;
}

int ComponentRegistry::FindByName(std::string_view name) const noexcept {
  for (std::size_t i = 0; i < types_.size(); ++i) {
    if (types_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace simfw
