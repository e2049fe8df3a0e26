#include "platform/simfw/systems/SystemList.h"

#include <cassert>

namespace simfw {

SimSystem& SystemList::Add(std::unique_ptr<SimSystem> system) {
  assert(systems_.size() < static_cast<std::size_t>(kMaxSystems));
  system->index_ = static_cast<int>(systems_.size());
  systems_.push_back(std::move(system));
  // Lists built before this system came would miss it: each is built again when next used.
  lists_.clear();
  return *systems_.back();
}

}  // namespace simfw
