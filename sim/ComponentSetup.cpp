/*
 * Connects the simulation to the framework's frame storage. One function enters the game's
 * component types in the caller's registry under fixed string names, together with the framework's
 * transform and physics components; the other gives the byte sizes of the per-player records.
 * Neither keeps state of its own.
 */
#include "sim/ComponentSetup.h"

#include "platform/simfw/SimTransform.h"
#include "platform/simfw/physics/PhysicsStepSystem.h"

#include "sim/DebugFlag.h"
#include "sim/GameManager.h"
#include "sim/GoalCheck.h"
#include "sim/Input.h"
#include "sim/PenaltyZone.h"
#include "sim/PlayerID.h"
#include "sim/PlayerState.h"
#include "sim/QAnimationClipManager.h"
#include "sim/QFSMAnimatorManager.h"
#include "sim/QFSMAnimatorState.h"
#include "sim/RoleBase.h"
#include "sim/RoleStandPosition.h"
#include "sim/RuntimePlayer.h"
#include "sim/TimelineDataManager.h"
#include "sim/Timer.h"
#include "sim/TimerManager.h"

namespace Sim {

// The names are not uniform: some carry the "Sim." prefix and others do not, so a lookup by name
// must use the exact string given here.
void RegisterComponents(simfw::ComponentRegistry& registry) {
  // Shared by the three manager components, GameManager, TimelineDataManager and TimerManager.
  constexpr simfw::ComponentOptions kSingleton{.capacity = 0, .singleton = true};
  registry.Register<simfw::SimTransform>("SimTransform");
  simfw::RegisterPhysicsComponents(registry);
  registry.Register<DebugFlag>("DebugFlag");
  registry.Register<GameManager>("Sim.GameManager", kSingleton);
  registry.Register<GoalCheck>("GoalCheck");
  registry.Register<PenaltyZone>("PenaltyZone");
  registry.Register<PlayerID>("PlayerID");
  registry.Register<PlayerState>("Sim.PlayerState");
  registry.Register<QAnimationClipManager>("QAnimationClipManager");
  registry.Register<QFSMAnimatorManager>("QFSMAnimatorManager");
  registry.Register<QFSMAnimatorState>("QFSMAnimatorState");
  registry.Register<RoleBase>("RoleBase");
  registry.Register<RoleStandPosition>("RoleStandPosition");
  registry.Register<TimelineDataManager>("TimelineDataManager", kSingleton);
  registry.Register<Timer>("Sim.Timer");
  registry.Register<TimerManager>("Sim.TimerManager", kSingleton);
}

// The sizes come from sizeof, so they follow Input and RuntimePlayer when fields are added. The
// other settings keep the framework's defaults.
simfw::FrameConfig MatchFrameConfig() noexcept {
  simfw::FrameConfig config;
  config.inputRecordBytes = sizeof(Input);
  config.playerDataRecordBytes = sizeof(RuntimePlayer);
  return config;
}

}  // namespace Sim
