#pragma once
// Marker of a dummy role: no simulation code adds it, an entity template may carry it. Empty, so it
// serialises to nothing.
#include <tuple>

namespace Sim {

struct DebugFlag {
  static constexpr auto Fields() { return std::tuple<>{}; }
};

}  // namespace Sim
