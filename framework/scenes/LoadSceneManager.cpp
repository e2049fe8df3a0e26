/*
 * Runs scene changes in three ways. ChangeScene hangs a one-shot handler on the engine's
 * scene-loaded notification; the plain asynchronous loads hand their operation to the WaitLoaded
 * coroutine, which polls it each frame. The held-back load uses two coroutines: HeldBack starts
 * the operation with activation off and publishes it in m_async, and ShowProgress reads it there,
 * moves the displayed value and finally allows activation.
 */
#include "framework/scenes/LoadSceneManager.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "framework/util/Util.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace Corvane {

using engine::SceneManager;

void LoadSceneManager::OnDestroy() {
  if (m_sceneLoadedListener != 0) SceneManager::RemoveSceneLoaded(m_sceneLoadedListener);
  m_sceneLoadedListener = 0;
}

void LoadSceneManager::ChangeScene(const std::string& level, Action callback) {
  m_sceneLoadedCallBack = std::move(callback);
  // One handler at a time: a second change before the first has loaded takes its place.
  if (m_sceneLoadedListener != 0) SceneManager::RemoveSceneLoaded(m_sceneLoadedListener);
  m_sceneLoadedListener = SceneManager::AddSceneLoaded([this](engine::Scene, engine::LoadSceneMode) {
    SceneManager::RemoveSceneLoaded(m_sceneLoadedListener);
    m_sceneLoadedListener = 0;
    // Moved out before the call, so a callback that itself calls ChangeScene can store its own.
    if (const Action callback = std::move(m_sceneLoadedCallBack)) callback();
  });
  // A refused load sends no notification for this change, so the handler is withdrawn; left in
  // place, it would run the callback on some later scene's load.
  if (!SceneManager::LoadScene(level)) {
    SceneManager::RemoveSceneLoaded(m_sceneLoadedListener);
    m_sceneLoadedListener = 0;
  }
}

std::shared_ptr<engine::AsyncOperation> LoadSceneManager::LoadSceneAsync(const std::string& sceneName) {
  return SceneManager::LoadSceneAsync(sceneName);
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references would dangle after the first wait.
engine::Routine LoadSceneManager::WaitLoaded(std::shared_ptr<engine::AsyncOperation> operation, Action action,
                                             Progress progress) {
  while (!operation->IsDone()) {
    if (progress) progress(operation->Progress());
    co_await engine::NextFrame{};
  }
  if (progress) progress(1.0f);
  co_await engine::WaitForEndOfFrame{};
  if (action) action();
}

void LoadSceneManager::LoadSceneAsyncOnCall(const std::string& sceneName, Action action) {
  LoadSceneAsync(sceneName, std::move(action), Progress{});
}

void LoadSceneManager::LoadSceneAsync(const std::string& sceneName, Action action, Progress progress) {
  auto operation = LoadSceneAsync(sceneName);
  if (!operation) {
    spdlog::error("LoadSceneManager: scene {} cannot be loaded", sceneName);
    return;
  }
  StartCoroutine(WaitLoaded(std::move(operation), std::move(action), std::move(progress)));
}

void LoadSceneManager::LoadSceneAsync(const std::string& nextScene, Action func) {
  m_targetValue = 0.0f;
  m_async.reset();
  StartCoroutine(HeldBack(this, nextScene, std::move(func)));
}

engine::Routine LoadSceneManager::HeldBack(LoadSceneManager* self, std::string nextScene, Action func) {
  auto operation = SceneManager::LoadSceneAsync(nextScene);
  if (!operation) {
    spdlog::error("LoadSceneManager: scene {} cannot be loaded", nextScene);
    co_return;
  }
  operation->SetAllowSceneActivation(false);
  // Must be set before ShowProgress starts, which ends at once when it finds no operation. The
  // display in turn must start before the wait below, since it is what lets the scene activate.
  self->m_async = operation;
  self->StartCoroutine(ShowProgress(self, std::move(func)));
  co_await operation;
}

engine::Routine LoadSceneManager::ShowProgress(LoadSceneManager* self, Action func) {
  for (;;) {
    // A later held-back load replaces m_async; this display then follows that one.
    const auto operation = self->m_async;
    if (!operation || operation->AllowSceneActivation()) co_return;
    // With activation held back, 0.9 already counts as fully loaded and the display heads for 1;
    // below that it follows the real value.
    self->m_targetValue = operation->Progress() >= 0.9f ? 1.0f : operation->Progress();
    if (self->m_targetValue != self->m_currProgress) {
      const float t = std::clamp(engine::Time::DeltaTime() * self->m_loadingSpeed, 0.0f, 1.0f);
      // Each step covers a share t of the remaining gap: at speed 1 and a 0.02 s step, 0 moves
      // towards 1 as 0.02, then 0.0396. Such steps alone only creep up on the target, so a gap
      // under 0.01 is closed outright.
      self->m_currProgress += (self->m_targetValue - self->m_currProgress) * t;
      if (std::fabs(self->m_targetValue - self->m_currProgress) < 0.01f) self->m_currProgress = self->m_targetValue;
    }
    // Truncated, not rounded: 0.985 shows 98%, so 100 is reached through the snap to 1 above.
    const int percent = static_cast<int>(self->m_currProgress * 100.0f);
    const ::lua::LuaValue args[] = {std::to_string(percent) + "%", self->m_currProgress};
    (void)Util::CallMethod("LoadingPanel", "UpdateLoading", args);
    if (percent == 100) {
      // The next pass sees activation allowed and ends the coroutine, so func is not called again
      // for this operation.
      operation->SetAllowSceneActivation(true);
      if (func) func();
    }
    co_await engine::WaitForFixedUpdate{};
  }
}

}  // namespace Corvane
