#pragma once
// Marker of a dummy role: no simulation code adds it, an entity template may carry it. Empty, so it
// serialises to nothing.
#include <string_view>
#include <tuple>

namespace Sim {

struct DebugFlag {
  static constexpr std::string_view kPrototypeName = "DebugFlag_Prototype";

  static constexpr auto Fields() { return std::tuple<>{}; }
};

}  // namespace Sim
