#pragma once
// ScenePhysicalSyncNetObjectManager: named scene objects of a scene, listed in the editor, for the
// scripts to look up. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace FrameSync {

class ScenePhysicalSyncNetObjectManager : public engine::Behaviour {
 public:
  struct PhysicsSyncNetObject {
    std::string name;
    engine::Ref<engine::GameObject> gameObject;
  };

  std::vector<PhysicsSyncNetObject> physicsSyncNetObjects;

  // The object of the first entry named exactly `name`; null when none.
  [[nodiscard]] engine::GameObject* GetGameObject(std::string_view name) const {
    for (const PhysicsSyncNetObject& entry : physicsSyncNetObjects)
      if (entry.name == name) return entry.gameObject.Get();
    return nullptr;
  }
  // A copy of the entries, in order.
  [[nodiscard]] std::vector<PhysicsSyncNetObject> GetAllGameObject() const { return physicsSyncNetObjects; }
};

}  // namespace FrameSync
