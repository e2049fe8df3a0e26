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
#include "sim/record/PlayerSlot.h"
#include "sim/setup/Schema.h"

namespace Sim {

inline constexpr int kGameComponentCount = static_cast<int>(std::tuple_size_v<decltype(kSchemaComponents)>);

// Registers the types with pools sized for a match of `slots` player slots: the timers' pool for
// every timer the match can name, the role template's pools for every role it can have, every other
// pool for every entity besides the timers.
void RegisterComponents(simfw::ComponentRegistry& registry, int slots = kMaxPlayerSlots);

// The frame capacities of a match of `slots` player slots with the game's input and join-data record
// sizes: the entity table and the heap sized to what such a match uses, with room to spare.
[[nodiscard]] simfw::FrameConfig MatchFrameConfig(int slots = kMaxPlayerSlots) noexcept;

}  // namespace Sim
