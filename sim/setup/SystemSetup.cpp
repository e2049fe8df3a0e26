/*
 * Builds the definition a session runs, going from components through systems and commands to data
 * formats and assets. Each call makes a fresh definition owned by the caller, while the asset
 * database stays with whoever passed it in. CreateSystems reads nothing else from the definition,
 * so it can also fill a system list on its own.
 */
#include "sim/setup/SystemSetup.h"

#include "platform/simfw/frame/FrameworkSystems.h"
#include "platform/simfw/physics/PhysicsStepSystem.h"
#include "sim/io/CommandCreateScarecrow.h"
#include "sim/io/CommandDestoryScarecrow.h"
#include "sim/io/Input.h"
#include "sim/io/RuntimePlayer.h"
#include "sim/io/Signals.h"
#include "sim/setup/ComponentSetup.h"
#include "sim/systems/ActionSystem.h"
#include "sim/systems/CommandSystem.h"
#include "sim/systems/GameMainSystem.h"
#include "sim/systems/InitPlayerSystem.h"
#include "sim/systems/OpTimerUpdateSystem.h"
#include "sim/systems/PhysicsSystem.h"

namespace Sim {

void SystemSetup::CreateSystems(const simfw::SimSessionConfig& /*config*/, simfw::SystemList& systems) {
  using namespace Custom::System;
  systems.Emplace<simfw::PredictionCullingSystem>();
  systems.Emplace<simfw::PhysicsStepSystem>();
  systems.Emplace<simfw::DebugCommandSystem>();
  systems.Emplace<simfw::MapEntitySystem>();
  systems.Emplace<simfw::PlayerConnectionSystem>();
  // Unqualified, so this is the game's class from sim/systems, not simfw::PhysicsStepSystem, which
  // is already ahead of it in the list.
  systems.Emplace<PhysicsSystem>();
  systems.Emplace<GameMainSystem>();
  systems.Emplace<InitPlayerSystem>();
  systems.Emplace<ActionSystem>();
  systems.Emplace<CommandSystem>();
  systems.Emplace<OpTimerUpdateSystem>();
  DeclareSignals(systems);
}

std::unique_ptr<simfw::SimGameDefinition> MakeGameDefinition(const simfw::SimSessionConfig& config,
                                                             const simfw::AssetDatabase& assets) {
  auto definition = std::make_unique<simfw::SimGameDefinition>();
  RegisterComponents(definition->components, config.playerCount);
  SystemSetup::CreateSystems(config, definition->systems);
  definition->commands.Register<CommandCreateScarecrow>();
  definition->commands.Register<CommandDestoryScarecrow>();
  definition->input = simfw::InputFormatOf<Input>();
  definition->playerData = simfw::PlayerDataFormatOf<RuntimePlayer>();
  // Only the address is kept, so the database must outlive the definition; a temporary would bind
  // to the const reference and leave this pointer dangling.
  definition->assets = &assets;
  return definition;
}

}  // namespace Sim
