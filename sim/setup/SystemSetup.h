#pragma once
// The match's systems in their fixed order, and the whole game definition a session runs.
//
// Order: PredictionCullingSystem, PhysicsStepSystem,
// DebugCommandSystem, MapEntitySystem, PlayerConnectionSystem, PhysicsSystem,
// Sim.Custom.System.GameMainSystem, InitPlayerSystem, ActionSystem, CommandSystem,
// OpTimerUpdateSystem. GameMainSystem stays ahead of OpTimerUpdateSystem: the latter's start step
// needs the timer dictionary the former allocates.
#include <memory>

#include "platform/simfw/session/SimGameDefinition.h"

namespace Sim {

struct SystemSetup {
  // Appends the systems in order and declares the game's signals (the configuration is not read).
  static void CreateSystems(const simfw::SimSessionConfig& config, simfw::SystemList& systems);
};

// Components (the framework's SimTransform, then the game's fourteen), systems, the two registered
// commands (create, then destroy a dummy role), the Input and RuntimePlayer formats and `assets`.
[[nodiscard]] std::unique_ptr<simfw::SimGameDefinition> MakeGameDefinition(
    const simfw::SimSessionConfig& config, const simfw::AssetDatabase& assets);

}  // namespace Sim
