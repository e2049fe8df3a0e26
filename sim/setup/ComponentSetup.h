#pragma once
// The match's component types, registered in their fixed order (which gives their type numbers): the
// framework's SimTransform and physics components, then the game's components of kSchemaComponents
// in list order (DebugFlag, Sim::GameManager, GoalCheck, PenaltyZone, PlayerID, Sim::PlayerState,
// QAnimationClipManager, QFSMAnimatorManager, QFSMAnimatorState, RoleBase, RoleStandPosition,
// TimelineDataManager, Sim::Timer, Sim::TimerManager). GameManager, TimelineDataManager and
// TimerManager are singletons.
#include <tuple>

#include "platform/simfw/frame/ComponentRegistry.h"
#include "platform/simfw/frame/FrameLayout.h"
#include "sim/setup/Schema.h"

namespace Sim {

inline constexpr int kGameComponentCount = static_cast<int>(std::tuple_size_v<decltype(kSchemaComponents)>);

void RegisterComponents(simfw::ComponentRegistry& registry);

// The frame capacities of a match with the game's input and join-data record sizes.
[[nodiscard]] simfw::FrameConfig MatchFrameConfig() noexcept;

}  // namespace Sim
