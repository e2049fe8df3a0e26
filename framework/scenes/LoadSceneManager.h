#pragma once
// Scene changes for the start-up and the scripts: a synchronous change with a one-shot callback,
// asynchronous loads with a completion (and progress) callback, and a held-back load whose
// activation waits until a smoothed progress, reported to the script panel "LoadingPanel", shows
// 100%. A scene the engine cannot load is logged and calls nothing back. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/facade/Base.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Coroutine.h"

namespace Corvane {

class LoadSceneManager : public Manager {
 public:
  using Action = std::function<void()>;
  using Progress = std::function<void(float)>;

  // Loads `level` (at the end of the frame when called in one) and calls `callback` once, on the
  // next scene-loaded notification.
  void ChangeScene(const std::string& level, Action callback);
  // The engine's load operation; null (logged) for an unknown scene.
  std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(const std::string& sceneName);
  // Once loaded: waits for the end of that frame, then calls `action` (when given).
  void LoadSceneAsyncOnCall(const std::string& sceneName, Action action);
  // `progress` each frame while loading, then progress(1), the end of the frame and `action`.
  void LoadSceneAsync(const std::string& sceneName, Action action, Progress progress);
  // The held-back load; `func` (when given) is called in the step that shows 100%.
  void LoadSceneAsync(const std::string& nextScene, Action func);

  [[nodiscard]] float CurrentProgress() const noexcept { return m_currProgress; }

  void OnDestroy() override;

 private:
  static engine::Routine WaitLoaded(std::shared_ptr<engine::AsyncOperation> operation, Action action,
                                    Progress progress);
  static engine::Routine HeldBack(LoadSceneManager* self, std::string nextScene, Action func);
  static engine::Routine ShowProgress(LoadSceneManager* self, Action func);

  std::shared_ptr<engine::AsyncOperation> m_async;
  float m_targetValue = 0.0f;
  float m_currProgress = 0.0f;
  float m_loadingSpeed = 1.0f;
  std::uint64_t m_sceneLoadedListener = 0;
  Action m_sceneLoadedCallBack;
};

}  // namespace Corvane
