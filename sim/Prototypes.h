#pragma once
// The map-authoring templates of the game's components and structs (Sim.Prototypes): each holds
// its record's fields in their authoring forms (see RecordTemplate.h). Dictionary entries are
// (Key, Value) pairs.
#include "sim/ComeInGoalInfoData.h"
#include "sim/DebugFlag.h"
#include "sim/GameManager.h"
#include "sim/GoalCheck.h"
#include "sim/PenaltyZone.h"
#include "sim/PlayerID.h"
#include "sim/PlayerState.h"
#include "sim/QAnimationClipManager.h"
#include "sim/QFSMAnimatorManager.h"
#include "sim/QFSMAnimatorState.h"
#include "sim/RecordTemplate.h"
#include "sim/RoleBase.h"
#include "sim/RoleStandPosition.h"
#include "sim/SpawnPosition.h"
#include "sim/TimelineDataManager.h"
#include "sim/Timer.h"
#include "sim/TimerManager.h"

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

}  // namespace Sim::Prototypes

namespace Sim {

// Registers the game's asset types (GameData, RoleData, TimelineData) and component templates (the
// prototypes above, plus the framework's SimTransform as "SimTransform" and the physics settings and
// components) for asset files to name.
void RegisterAssetTypes(simfw::AssetTypes& types);

}  // namespace Sim
