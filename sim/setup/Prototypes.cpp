/*
 * Binds the names used in match data files to C++ types, taking the component templates from the
 * schema list and the rest from explicit calls.
 */
#include "sim/setup/Prototypes.h"

#include "platform/simfw/frame/AssetTypes.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/PhysicsStepSystem.h"
#include "sim/data/ClipData.h"
#include "sim/data/GameData.h"
#include "sim/data/RoleData.h"
#include "sim/data/TimelineData.h"
#include "sim/record/RecordAsset.h"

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
  // Each entry is used only for its type: the template goes in under T::kPrototypeName, not
  // entry.name, so a component added to kSchemaComponents needs no line here.
  ForEachSchemaEntry(kSchemaComponents, [&](const auto& component) {
    using T = typename std::remove_cvref_t<decltype(component)>::Type;
    types.RegisterComponentTemplate<RecordTemplate<T>>(std::string(T::kPrototypeName));
  });
  types.RegisterPlainComponent<simfw::SimTransform>("SimTransform");
  simfw::RegisterPhysicsAssets(types);
}

}  // namespace Sim
