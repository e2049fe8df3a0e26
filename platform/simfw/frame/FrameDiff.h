#pragma once
// Finds where two frames of one layout first differ, for determinism failures: component pools first
// (by type index, entity by entity, so the report names the component and entity), then the entity
// table, the heap and the globals.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/simfw/frame/Frame.h"

namespace simfw {

struct FrameDifference {
  std::string region;          // component name, or "entities", "heap", "globals"
  std::int64_t entity = -1;    // entity slot for a component difference, else -1
};

[[nodiscard]] std::optional<FrameDifference> FindFirstDifference(const Frame& a, const Frame& b);

}  // namespace simfw
