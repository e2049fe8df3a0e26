#include "platform/simfw/systems/SystemList.h"

#include <cassert>

namespace simfw {

SimSystem& SystemList::Add(std::unique_ptr<SimSystem> system) {
  assert(builtLists_ == 0 && "systems added after signal receiver lists were built");
  assert(systems_.size() < static_cast<std::size_t>(kMaxSystems));
  system->index_ = static_cast<int>(systems_.size());
  systems_.push_back(std::move(system));
  return *systems_.back();
}

}  // namespace simfw
