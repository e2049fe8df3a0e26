#include "framework/routines/InvokeManager.h"

#include <exception>

#include <spdlog/spdlog.h>

#include "platform/engine/Time.h"

namespace Corvane {

void InvokeManager::InvokeFunction(float time, CallBackAction func, engine::GameObject* obj) {
  if (!func) {
    spdlog::error("InvokeManager: delayed call without a callback ignored");
    return;
  }
  m_CallBackList.push_back({std::move(func), time, obj});
}

void InvokeManager::Update() {
  const float dt = engine::Time::DeltaTime();
  // The count is read again each step: actions may append calls, which this walk counts down too.
  for (std::size_t i = 0; i < m_CallBackList.size();) {
    m_CallBackList[i].m_timer -= dt;
    if (m_CallBackList[i].m_timer > 0.0f) {
      ++i;
      continue;
    }
    // Copied out: the action may append to the list.
    const CallBackAction action = m_CallBackList[i].m_Action;
    engine::GameObject* const obj = m_CallBackList[i].m_obj.Get();
    try {
      action(obj);
    } catch (const std::exception& e) {
      // Dropped, not retried every frame.
      spdlog::error("InvokeManager: delayed call failed: {}", e.what());
    }
    m_CallBackList.erase(m_CallBackList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace Corvane
