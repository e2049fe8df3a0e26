/*
 * Registers what asset files may name: record assets, clip assets, component templates, the
 * transform and physics. WriteDefault and Load in MatchData depend on these registrations.
 */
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
void RegisterRecordAsset(simfw::AssetTypes& types) {
  types.RegisterAsset<RecordAsset<T>>(std::string(T::kAssetName));
}

}  // namespace

void RegisterAssetTypes(simfw::AssetTypes& types) {
  RegisterRecordAsset<GameData>(types);
  RegisterRecordAsset<RoleData>(types);
  RegisterRecordAsset<TimelineData>(types);
  RegisterClipAssets(types);
  // Templates follow the schema list, so a component added there is registered without a change
  // here. Its type must provide kPrototypeName, the name that asset files use.
  ForEachSchemaEntry(kSchemaComponents, [&](const auto& component) {
    using T = typename std::remove_cvref_t<decltype(component)>::Type;
    types.RegisterComponentTemplate<RecordTemplate<T>>(std::string(T::kPrototypeName));
  });
  types.RegisterPlainComponent<simfw::SimTransform>("SimTransform");
  simfw::RegisterPhysicsAssets(types);
}

}  // namespace Sim
