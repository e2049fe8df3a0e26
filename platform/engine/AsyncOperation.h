#pragma once
// A piece of work the engine advances once per frame (scene loads, bundle loads, asset requests).
// Shared by the caller and the engine; main thread only. Awaitable from a step routine
// (co_await op resumes once IsDone()).
#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
 public:
  AsyncOperation() = default;
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;
  virtual ~AsyncOperation() = default;

  // 0..1; a scene load holds at 0.9 while activation is not allowed.
  [[nodiscard]] float Progress() const noexcept { return progress_; }
  [[nodiscard]] bool IsDone() const noexcept { return done_; }
  [[nodiscard]] bool AllowSceneActivation() const noexcept { return allowSceneActivation_; }
  void SetAllowSceneActivation(bool allow) noexcept { allowSceneActivation_ = allow; }
  // Called once when the operation completes (at once when it already has).
  void OnCompleted(std::function<void(AsyncOperation&)> callback);

 protected:
  friend class Engine;
  // One frame of work; call Complete() when finished.
  virtual void Advance() = 0;
  void SetProgress(float progress) noexcept { progress_ = progress; }
  void Complete();

 private:
  float progress_ = 0.0f;
  bool done_ = false;
  bool allowSceneActivation_ = true;
  std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace engine
