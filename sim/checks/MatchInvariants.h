#pragma once
// The invariants of a running match: what no rule may ever break, checked over a frame after its
// tick by the tests (every tick) and by the client's headless match when asked for. A breach names
// the tick, the entity and the value found.
#include <cstdint>
#include <optional>
#include <string>

#include "sim/record/Record.h"

namespace simfw {
class Frame;
}

namespace Sim::Checks {

struct InvariantLimits {
  // A glued ball sits on the foot point, which reaches past the face of a wall its holder stands at.
  SimFixed pitchMargin = SimFixed::kOne;
  SimFixed groundTolerance = SimFixed::FromRaw(655);  // 0.01
  SimFixed insideTolerance = SimFixed::FromRaw(655);
  // A trap stops the ball within 1.2 of the role before it is drawn in to the foot point.
  SimFixed holderReach = SimFixed::FromRaw(98304);  // 1.5, on the ground plane
};

struct InvariantBreach {
  std::int32_t tick = 0;
  EntityHandle entity;
  std::string what;  // the invariant and the value found

  // "tick 812, entity 14: ..."
  [[nodiscard]] std::string Describe() const;
};

// The first breach in the frame, checked in this order: the physics step never had to put a body
// back into its world box; the ball inside that box (the pitch) grown by pitchMargin; then for each
// role in entity order: its feet on the box's floor (the ground), its capsule no deeper than
// insideTolerance in a static collider that stops it, and, for the holder (the role of the holding
// slot that has the ball), the ball within holderReach on the ground plane. The box checks need the
// physics settings' world box. Nullopt when every invariant holds.
[[nodiscard]] std::optional<InvariantBreach> FindInvariantBreach(const simfw::Frame& frame,
                                                                 const InvariantLimits& limits = {});

}  // namespace Sim::Checks
