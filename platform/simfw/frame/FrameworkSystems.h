#pragma once
// The framework's own systems, placed in the game's system list where the game wants them.
#include "platform/simfw/systems/SimSystem.h"

namespace simfw {

// Our frames predict every entity, so there is nothing to cull; the system keeps the game's system
// order (and its enabled bit) in the shape the game declares.
class PredictionCullingSystem final : public SimSystem {
 public:
  PredictionCullingSystem() : SimSystem("PredictionCullingSystem") {}
};

// Placeholder of the development tools' command hook in the game's order; no debug command is
// defined, so it runs nothing.
class DebugCommandSystem final : public SimSystem {
 public:
  DebugCommandSystem() : SimSystem("DebugCommandSystem") {}
};

// Creates the map's entities from the map asset named in the frame's globals when the match starts:
// all entities first, then their components in map order, so references between map entities
// resolve. Without a map (no map id) it does nothing; a map id without a map asset is logged.
class MapEntitySystem final : public SimSystem {
 public:
  MapEntitySystem() : SimSystem("MapEntitySystem") {}
  void OnInit(Frame& frame) override;
};

// Compares each slot's connection bit of the tick's input with the state the frame last saw and
// raises PlayerConnected / PlayerDisconnected for the slots that changed, in ascending slot order.
class PlayerConnectionSystem final : public SimSystem {
 public:
  PlayerConnectionSystem() : SimSystem("PlayerConnectionSystem") {}
  void Update(Frame& frame) override;
};

}  // namespace simfw
