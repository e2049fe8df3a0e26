#pragma once
// Small scene-tree helpers. Main thread only.
#include "platform/engine/GameObject.h"

namespace Corvane {

class SceneObjectUtil {
 public:
  // The object's component T, added when it has none.
  template <class T>
  static T* AddOrGetComponent(engine::GameObject* object) {
    if (T* existing = object->GetComponent<T>()) return existing;
    return object->AddComponent<T>();
  }
};

}  // namespace Corvane
