#pragma once
// The map-authoring templates of the game's components and structs (Sim.Prototypes): each holds
// its record's fields in their authoring forms (see record/RecordTemplate.h). Dictionary entries are
// (Key, Value) entry templates.
#include <tuple>

#include "platform/simfw/frame/ComponentTemplate.h"
#include "sim/record/RecordTemplate.h"
#include "sim/setup/Schema.h"

namespace simfw {
class AssetTypes;
}

namespace Sim::Prototypes {

using DebugFlag_Prototype = RecordTemplate<DebugFlag>;
using GameManager_Prototype = RecordTemplate<GameManager>;
using GoalCheck_Prototype = RecordTemplate<GoalCheck>;
using PenaltyZone_Prototype = RecordTemplate<PenaltyZone>;
using PlayerID_Prototype = RecordTemplate<PlayerID>;
using PlayerState_Prototype = RecordTemplate<PlayerState>;
using QAnimationClipManager_Prototype = RecordTemplate<QAnimationClipManager>;
using QFSMAnimatorManager_Prototype = RecordTemplate<QFSMAnimatorManager>;
using QFSMAnimatorState_Prototype = RecordTemplate<QFSMAnimatorState>;
using RoleBase_Prototype = RecordTemplate<RoleBase>;
using RoleStandPosition_Prototype = RecordTemplate<RoleStandPosition>;
using TimelineDataManager_Prototype = RecordTemplate<TimelineDataManager>;
using Timer_Prototype = RecordTemplate<Timer>;
using TimerManager_Prototype = RecordTemplate<TimerManager>;

using ComeInGoalInfoData_Prototype = Authored<ComeInGoalInfoData>;
using PenaltyZoneEntityRef_Prototype = Authored<PenaltyZoneEntityRef>;
using RoleRuntimeData_Prototype = Authored<RoleRuntimeData>;
using RoleStandPositionConfig_Prototype = Authored<RoleStandPositionConfig>;
using RoleStandPositionTeam_Prototype = Authored<RoleStandPositionTeam>;
using RoleTimelineData_Prototype = Authored<RoleTimelineData>;
using SpawnPosition_Prototype = Authored<SpawnPosition>;
using PlayerFSMRef_Prototype = Authored<PlayerFSMRef>;
using QFSMAnimatorFactory_Prototype = Authored<QFSMAnimatorFactory>;

using DictionaryEntry_Int32_EntityRef_Prototype = DictionaryEntryTemplate<std::int32_t, simfw::MapEntityIndex>;
using DictionaryEntry_Int32_AssetRefTimelineData_Prototype = DictionaryEntryTemplate<std::int32_t, AssetRefTimelineData>;
using DictionaryEntry_RoleTypeEnum_RoleTimelineData_Prototype =
    DictionaryEntryTemplate<RoleTypeEnum, RoleTimelineData_Prototype>;

template <class Components>
struct VisitorOf;
template <class... Cs>
struct VisitorOf<std::tuple<Cs...>> {
  class type : public simfw::ComponentTemplateVisitor, public TemplateVisit<typename Cs::Type>... {
   public:
    using simfw::ComponentTemplateVisitor::Visit;
    using TemplateVisit<typename Cs::Type>::Visit...;
  };
};

// A visitor with an overload (doing nothing) for every game template; derive and override the
// overloads of the templates to handle.
using PrototypeVisitor = VisitorOf<std::remove_cvref_t<decltype(kSchemaComponents)>>::type;

}  // namespace Sim::Prototypes

namespace Sim {

// Registers the game's asset types (GameData, RoleData, TimelineData) and component templates (the
// prototypes above, plus the framework's SimTransform as "SimTransform" and the physics settings and
// components) for asset files to name.
void RegisterAssetTypes(simfw::AssetTypes& types);

}  // namespace Sim
