#include "sim/Prototypes.h"

#include "platform/simfw/AssetTypes.h"
#include "platform/simfw/SimTransform.h"
#include "platform/simfw/physics/PhysicsStepSystem.h"
#include "sim/ClipData.h"
#include "sim/GameData.h"
#include "sim/RecordAsset.h"
#include "sim/RoleData.h"
#include "sim/TimelineData.h"

namespace Sim {

namespace {

template <class T>
void RegisterTemplate(simfw::AssetTypes& types) {
  types.RegisterComponentTemplate<RecordTemplate<T>>(std::string(T::kPrototypeName));
}

template <class T>
void RegisterRecordAsset(simfw::AssetTypes& types) {
  types.RegisterAsset<RecordAsset<T>>(std::string(T::kAssetName));
}

}  // namespace

void RegisterAssetTypes(simfw::AssetTypes& types) {
  RegisterRecordAsset<GameData>(types);
  RegisterRecordAsset<RoleData>(types);
  RegisterRecordAsset<TimelineData>(types);
  RegisterClipAssets(types);
  RegisterTemplate<DebugFlag>(types);
  RegisterTemplate<GameManager>(types);
  RegisterTemplate<GoalCheck>(types);
  RegisterTemplate<PenaltyZone>(types);
  RegisterTemplate<PlayerID>(types);
  RegisterTemplate<PlayerState>(types);
  RegisterTemplate<QAnimationClipManager>(types);
  RegisterTemplate<QFSMAnimatorManager>(types);
  RegisterTemplate<QFSMAnimatorState>(types);
  RegisterTemplate<RoleBase>(types);
  RegisterTemplate<RoleStandPosition>(types);
  RegisterTemplate<TimelineDataManager>(types);
  RegisterTemplate<Timer>(types);
  RegisterTemplate<TimerManager>(types);
  types.RegisterPlainComponent<simfw::SimTransform>("SimTransform");
  simfw::RegisterPhysicsAssets(types);
}

}  // namespace Sim
