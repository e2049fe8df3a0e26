/*
 * Builds one ordered list of type descriptions and looks entries up by key or by name. The
 * constructor fills the list in three stages: fixed framework types, then the game's types merged
 * with the registered components and sorted by name, then the frame's globals. Each entry passes
 * through Add, which drops a key already listed, so the earliest stage decides a type's place.
 */
#include "platform/simfw/frame/TypeRegistry.h"

#include <algorithm>

#include "platform/fixed/SimBool.h"
#include "platform/fixed/SimFixed.h"
#include "platform/fixed/SimQuaternion.h"
#include "platform/fixed/SimVector2.h"
#include "platform/fixed/SimVector3.h"
#include "platform/simfw/assets/AssetId.h"
#include "platform/simfw/frame/BitSet.h"
#include "platform/simfw/frame/EntityHandle.h"
#include "platform/simfw/frame/FrameGlobals.h"
#include "platform/simfw/frame/HeapDictionary.h"
#include "platform/simfw/frame/HeapList.h"
#include "platform/simfw/frame/PlayerSlot.h"
#include "platform/simfw/frame/SimButton.h"
#include "platform/simfw/frame/SimTransform.h"

namespace simfw {

TypeRegistry::TypeRegistry(const ComponentRegistry& components, std::vector<TypeInfo> gameTypes) {
  Add(TypeInfoOf<EntityHandle>("EntityHandle"));
  Add(TypeInfoOf<AssetId>("AssetId"));
  Add(TypeInfoOf<SimBool>("SimBool"));
  Add(TypeInfoOf<SimFixed>("SimFixed"));
  Add(TypeInfoOf<SimVector2>("SimVector2"));
  Add(TypeInfoOf<SimVector3>("SimVector3"));
  Add(TypeInfoOf<SimQuaternion>("SimQuaternion"));
  Add(TypeInfoOf<HeapOffset>("HeapOffset"));
  Add(TypeInfoOf<HeapListHeader>("HeapListHeader"));
  Add(TypeInfoOf<HeapDictionaryHeader>("HeapDictionaryHeader"));
  Add(TypeInfoOf<SimTransform>("SimTransform"));
  Add(TypeInfoOf<SimButton>("SimButton"));
  Add(TypeInfoOf<PlayerSlot>("PlayerSlot"));
  Add(TypeInfoOf<BitSet20>("BitSet20"));
  Add(TypeInfoOf<BitSet1024>("BitSet1024"));

  // Components go in behind the caller's types, so on an equal name the caller's entry sorts first
  // and is the one kept.
  for (int i = 0; i < components.Count(); ++i) {
    const ComponentInfo& component = components.Info(i);
    gameTypes.push_back(TypeInfo{component.name, component.key, component.size});
  }
  // Stable, so of two entries with one name the earlier listed comes first (and a repeated type keeps it).
  std::stable_sort(gameTypes.begin(), gameTypes.end(),
                   [](const TypeInfo& a, const TypeInfo& b) { return a.name < b.name; });
  // A type listed under two names, say "B" and "A", survives only as "A", since the sort puts that
  // first.
  for (TypeInfo& info : gameTypes) Add(std::move(info));

  Add(TypeInfoOf<FrameGlobals>("FrameGlobals"));
}

void TypeRegistry::Add(TypeInfo info) {
  // Only the key is compared, so different types sharing a name both stay.
  if (Find(info.key) != nullptr) return;
  types_.push_back(std::move(info));
}

const TypeInfo* TypeRegistry::Find(TypeKey key) const noexcept {
  const auto found =
      std::find_if(types_.begin(), types_.end(), [&](const TypeInfo& t) { return t.key == key; });
  return found == types_.end() ? nullptr : &*found;
}

// With a shared name, the entry added first is returned; null when none matches.
const TypeInfo* TypeRegistry::FindByName(std::string_view name) const noexcept {
  const auto found =
      std::find_if(types_.begin(), types_.end(), [&](const TypeInfo& t) { return t.name == name; });
  return found == types_.end() ? nullptr : &*found;
}

}  // namespace simfw
