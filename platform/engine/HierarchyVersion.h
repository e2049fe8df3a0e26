#pragma once
// A count bumped whenever any object gains or loses a component or a parent, so a lookup up the
// hierarchy (a collider's rigid body) can be kept until the next change instead of walking and
// casting every step.
#include <cstdint>

namespace engine {

[[nodiscard]] std::uint64_t HierarchyVersion() noexcept;
void BumpHierarchyVersion() noexcept;

}  // namespace engine
