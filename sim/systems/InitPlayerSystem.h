#pragma once
// Spawns one role per player slot when the slot's join data first arrives: from the hero template,
// on the spawn marker of its team index (the kick-off team's number 1 on the kick-off spot, with the
// ball), in Idle, with its per-slot timers. Later join data for a slot changes nothing.
#include "platform/simfw/systems/FrameworkSignals.h"
#include "platform/simfw/systems/SimSystem.h"

namespace Sim::Custom::System {

class InitPlayerSystem final : public simfw::SimSignalSystem,
                               public simfw::ISignalPlayerDataArrived,
                               public simfw::ISignalPlayerConnected,
                               public simfw::ISignalPlayerDisconnected {
 public:
  static constexpr std::string_view kRoleTemplatePath =
      "Resources/DB/Prefabs/Entity/Kestrovan|EntityPrototype";

  InitPlayerSystem() : SimSignalSystem("InitPlayerSystem") {}

  void PlayerDataArrived(simfw::Frame& frame, int slot) override;
  void PlayerConnected(simfw::Frame& /*frame*/, int /*slot*/) override {}
  void PlayerDisconnected(simfw::Frame& /*frame*/, int /*slot*/) override {}
};

}  // namespace Sim::Custom::System
