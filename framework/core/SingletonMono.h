#pragma once
// Base of single-instance behaviours. Instance() makes, on first use and again once the previous one
// has been destroyed, a persistent scene object named after T (without namespace) carrying a T. A T
// placed or added by other means is not the instance. Not locked: main thread only.
//
// Subclasses override the hooks, not the lifecycle callbacks: creation calls OnAwake (Instance() is
// not set yet there, so OnAwake must not call it), the first frame OnStart, every frame OnUpdate,
// destruction BeforeDestroy.
#include "framework/util/TypeName.h"
#include "platform/engine/GameObject.h"

namespace Corvane {

template <class T>
class SingletonMono : public engine::Behaviour {
 public:
  [[nodiscard]] static T* Instance() {
    if (!instance) {
      engine::GameObject* host = engine::GameObject::Create(ShortTypeName(typeid(T)));
      engine::Object::DontDestroyOnLoad(host);
      T* component = host->GetComponent<T>();
      instance = component != nullptr ? component : host->AddComponent<T>();
    }
    return instance.Get();
  }

 protected:
  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void BeforeDestroy() {}

  void Awake() final { OnAwake(); }
  void Start() final { OnStart(); }
  void Update() final { OnUpdate(); }
  void OnDestroy() final { BeforeDestroy(); }

 private:
  static inline engine::Ref<T> instance;
};

}  // namespace Corvane
