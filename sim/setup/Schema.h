#pragma once
// The simulation's schema, listed once: the game's components in their registration order (which
// gives their type numbers) with their names, then its other records, enumerations and typed asset
// references. Component registration, the map templates and their visitor, the type registry and
// the frame-dump printers are all made from these lists.
#include <string_view>
#include <tuple>
#include <type_traits>

#include "platform/simfw/frame/ComponentRegistry.h"
#include "platform/simfw/frame/TypeRegistry.h"
#include "sim/data/ClipData.h"
#include "sim/data/GameData.h"
#include "sim/data/QAnimationClipManager.h"
#include "sim/data/RoleData.h"
#include "sim/data/TimelineData.h"
#include "sim/fsm/PlayerFSMRef.h"
#include "sim/fsm/QFSMAnimatorManager.h"
#include "sim/fsm/QFSMAnimatorState.h"
#include "sim/io/ComeInGoalInfoData.h"
#include "sim/io/Input.h"
#include "sim/io/RuntimePlayer.h"
#include "sim/match/DebugFlag.h"
#include "sim/match/GameManager.h"
#include "sim/match/GoalCheck.h"
#include "sim/match/PenaltyZone.h"
#include "sim/match/PlayerID.h"
#include "sim/match/PlayerState.h"
#include "sim/match/RoleBase.h"
#include "sim/match/RoleRuntimeData.h"
#include "sim/match/RoleStandPosition.h"
#include "sim/match/SpawnPosition.h"
#include "sim/match/TimelineDataManager.h"
#include "sim/match/Timer.h"
#include "sim/match/TimerManager.h"
#include "sim/record/Enums.h"
#include "sim/record/QFSMAnimatorEnum.h"

namespace Sim {

template <class T>
struct SchemaComponent {
  using Type = T;
  std::string_view name;
  bool singleton = false;
};

template <class T>
struct SchemaType {
  using Type = T;
  std::string_view name;
};

inline constexpr auto kSchemaComponents = std::make_tuple(
    SchemaComponent<DebugFlag>{"DebugFlag"}, SchemaComponent<GameManager>{"Sim.GameManager", true},
    SchemaComponent<GoalCheck>{"GoalCheck"}, SchemaComponent<PenaltyZone>{"PenaltyZone"},
    SchemaComponent<PlayerID>{"PlayerID"}, SchemaComponent<PlayerState>{"Sim.PlayerState"},
    SchemaComponent<QAnimationClipManager>{"QAnimationClipManager"},
    SchemaComponent<QFSMAnimatorManager>{"QFSMAnimatorManager"},
    SchemaComponent<QFSMAnimatorState>{"QFSMAnimatorState"}, SchemaComponent<RoleBase>{"RoleBase"},
    SchemaComponent<RoleStandPosition>{"RoleStandPosition"},
    SchemaComponent<TimelineDataManager>{"TimelineDataManager", true}, SchemaComponent<Timer>{"Sim.Timer"},
    SchemaComponent<TimerManager>{"Sim.TimerManager", true});

// Records held inside components, the heap and assets, and the per-slot input and join data.
inline constexpr auto kSchemaStructs = std::make_tuple(
    SchemaType<AnimationTransform>{"AnimationTransform"},
    SchemaType<ComeInGoalInfoData>{"ComeInGoalInfoData"}, SchemaType<GameData>{"GameData"},
    SchemaType<Input>{"Input"}, SchemaType<PenaltyZoneEntityRef>{"PenaltyZoneEntityRef"},
    SchemaType<PlayerFSMRef>{"PlayerFSMRef"}, SchemaType<QFSMAnimatorFactory>{"QFSMAnimatorFactory"},
    SchemaType<RoleData>{"RoleData"}, SchemaType<RoleRuntimeData>{"RoleRuntimeData"},
    SchemaType<RoleStandPositionConfig>{"RoleStandPositionConfig"},
    SchemaType<RoleStandPositionTeam>{"RoleStandPositionTeam"},
    SchemaType<RoleTimelineData>{"RoleTimelineData"}, SchemaType<RuntimePlayer>{"RuntimePlayer"},
    SchemaType<SpawnPosition>{"SpawnPosition"}, SchemaType<TimelineData>{"TimelineData"});

inline constexpr auto kSchemaEnums =
    std::make_tuple(SchemaType<AnimationFlag>{"AnimationFlag"}, SchemaType<Formation>{"Formation"},
                    SchemaType<GameTimerEnum>{"GameTimerEnum"}, SchemaType<InputButtons>{"InputButtons"},
                    SchemaType<QFSMAnimatorEnum>{"QFSMAnimatorEnum"},
                    SchemaType<RoleStandPositionEnum>{"RoleStandPositionEnum"},
                    SchemaType<RoleTypeEnum>{"RoleTypeEnum"}, SchemaType<TeamFlag>{"TeamFlag"});

inline constexpr auto kSchemaAssetRefs = std::make_tuple(
    SchemaType<AssetRefClipData>{"AssetRefClipData"},
    SchemaType<AssetRefClipDataPackage>{"AssetRefClipDataPackage"},
    SchemaType<AssetRefGameData>{"AssetRefGameData"}, SchemaType<AssetRefRoleData>{"AssetRefRoleData"},
    SchemaType<AssetRefTimelineData>{"AssetRefTimelineData"});

// Calls f(entry) for every entry of a schema list, in list order.
template <class List, class Fn>
constexpr void ForEachSchemaEntry(const List& list, Fn&& f) {
  std::apply([&](const auto&... entry) { (f(entry), ...); }, list);
}

// The type registry of a match: the framework's types, the components of `components` (the
// framework's and the game's) with the schema's other types, then the frame globals.
[[nodiscard]] simfw::TypeRegistry MakeTypeRegistry(const simfw::ComponentRegistry& components);

}  // namespace Sim
