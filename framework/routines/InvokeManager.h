#pragma once
// One-shot delayed calls on the main thread, counted down in the engine's scaled frame time (a
// time scale of 0 holds them). Calls due in the same frame run in the order they were scheduled; a
// call scheduled from inside an action is counted down in the same walk. There is no cancel.
#include <functional>
#include <vector>

#include "framework/facade/Base.h"
#include "platform/engine/GameObject.h"
#include "platform/lua/LuaRef.h"

namespace Corvane {

class InvokeManager : public Manager {
 public:
  // Takes the scene object given when scheduling (null once that object has been destroyed).
  using CallBackAction = std::function<void(engine::GameObject*)>;
  struct CallBack {
    CallBackAction m_Action;
    float m_timer = 0.0f;  // seconds left
    engine::Ref<engine::GameObject> m_obj;
  };

  // The manager made last (null before one exists and once it has been destroyed).
  [[nodiscard]] static InvokeManager* Instance() noexcept { return instance.Get(); }

  // Calls func(obj) at the first frame update that brings `time` seconds to 0 or below (at the
  // next frame update for 0 or less). A null func is refused and logged.
  void InvokeFunction(float time, CallBackAction func, engine::GameObject* obj);
  [[nodiscard]] std::size_t PendingCount() const noexcept { return m_CallBackList.size(); }

  // A slot of the callback kind for the scripts; native code neither reads nor writes it.
  ::lua::LuaFunction m_CallBackAction;

 protected:
  void Awake() override { instance = this; }
  // An action that throws is logged and dropped like one that returned; the others still run.
  void Update() override;

 private:
  static inline engine::Ref<InvokeManager> instance;
  std::vector<CallBack> m_CallBackList;
};

}  // namespace Corvane
