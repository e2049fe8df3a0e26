#pragma once
// The framework's three timer components. Each counts the engine's scaled frame time in its frame
// update while open (`isopen`), calls its callbacks on the main thread (a null callback is skipped)
// and normally lives on a scene object of its own, made by CreateTimer and held in `m_curr`.
//   Timer:       whole-second countdown: UpdateEvent(seconds left) about once a second, then the
//                completion; ends stopped with its scene object kept.
//   UpdateTimer: progress 0..1 over a duration, then the completion; ends by destroying its object.
//   FloatTimer:  interval calls (at most `callBackCount`) and a completion at `allTimer`.
// A completed timer is closed even when it owns no scene object (one added by hand), so its
// completion runs once.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Corvane {

namespace detail {
// Makes a scene object named `name` carrying a new T, recorded as the timer's own object.
template <class T>
T* CreateOwnedTimer(std::string name) {
  auto* object = engine::GameObject::Create(std::move(name));
  T* timer = object->AddComponent<T>();
  timer->m_curr = object;
  return timer;
}

// What Timer and UpdateTimer share: a length in `second` (Length: int or float seconds), a
// completion `del` and a per-step callback `updatedel` taking a Step value.
template <class Length, class Step>
class CountdownBase : public engine::Behaviour {
 public:
  using CompleteEvent = std::function<void()>;
  using StepEvent = std::function<void(Step)>;

  void StartTimer(Length total, CompleteEvent complete, StepEvent update) {
    totalTime = 0.0f;
    second = previous = total;
    isopen = true;
    del = std::move(complete);
    updatedel = std::move(update);
  }
  void PauseTimer() noexcept { isopen = false; }
  void Continue() noexcept { isopen = true; }

  CompleteEvent del;
  StepEvent updatedel;
  engine::Ref<engine::GameObject> m_curr;
  bool isopen = false;
  float totalTime = 0.0f;
  Length second = 10;
  Length previous = 10;
};

}  // namespace detail

class Timer : public detail::CountdownBase<int, int> {
 public:
  using TimerCompleteEvent = CompleteEvent;
  using UpdateEvent = StepEvent;  // takes the whole seconds left

  [[nodiscard]] static Timer* CreateTimer(std::string name) { return detail::CreateOwnedTimer<Timer>(std::move(name)); }
  void ReStartTimer() noexcept;
  // Closes the timer and forgets its callbacks and object (which it does not destroy). Does nothing
  // without an owned object or once the component is being destroyed.
  void StopTimer();
  [[nodiscard]] bool GetTimerState() const noexcept { return isopen; }

 protected:
  void Update() override;
};

class UpdateTimer : public detail::CountdownBase<float, float> {
 public:
  using UpdateTimerCompleteEvent = CompleteEvent;
  using UpdateTimerEvent = StepEvent;  // takes the progress, 0..1

  [[nodiscard]] static UpdateTimer* CreateTimer(std::string name) {
    return detail::CreateOwnedTimer<UpdateTimer>(std::move(name));
  }
  // From the start of the last length; a paused timer stays paused.
  void ReStartTimer() noexcept;
  // Closes the timer and destroys its owned object (and so itself); same guard as Timer's.
  void StopTimer();

 protected:
  void Update() override;
};

class FloatTimer : public engine::Behaviour {
 public:
  using TimerDelegate = std::function<void()>;
  using CompleteCallBack = std::function<void()>;

  [[nodiscard]] static FloatTimer* CreateTimer(std::string name) {
    return detail::CreateOwnedTimer<FloatTimer>(std::move(name));
  }
  // A null callback keeps the one set before. The interval count and time are not reset.
  void StartTimer(float allTimer, float fixedTimer, int count, TimerDelegate timedel, CompleteCallBack com);
  void PauseTimer() noexcept { isopen = false; }
  void Continue() noexcept { isopen = true; }
  void ReStartTimer() noexcept;
  // Closes, clears every setting and destroys the owned object; same guard as Timer's.
  void StopTimer();

  TimerDelegate del;             // the interval call
  CompleteCallBack updatedel;    // the completion
  engine::Ref<engine::GameObject> m_curr;
  bool isopen = false;
  float totalTime = 0.0f;
  float allTimer = 0.0f;
  float callBackTimer = 0.0f;
  int callBackCount = 0;
  int callBackNums = 0;
  float jiangeTimer = 0.0f;

 protected:
  void Update() override;
};

}  // namespace Corvane
