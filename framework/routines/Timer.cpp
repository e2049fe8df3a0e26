#include "framework/routines/Timer.h"

#include "platform/engine/Time.h"

namespace Corvane {
namespace {

// StopTimer's guard: only a timer that still owns its object and is not being destroyed stops.
template <class T>
bool CanStop(const T& timer) noexcept {
  return timer.m_curr && !timer.IsDestroyPending();
}

// Last step of a stop: outside a frame the object (and this timer on it) is freed at once.
void DestroyOwnObject(engine::Ref<engine::GameObject>& own) {
  engine::GameObject* object = own.Get();
  own = nullptr;
  engine::Object::Destroy(object);
}

template <class F, class... A>
void CallIfSet(const F& f, A&&... args) {
  if (f) f(std::forward<A>(args)...);
}

}  // namespace

void Timer::ReStartTimer() noexcept {
  totalTime = 0.0f;
  isopen = true;
  second = previous;
}

void Timer::StopTimer() {
  if (!CanStop(*this)) return;
  isopen = false;
  totalTime = 0.0f;
  del = nullptr;
  updatedel = nullptr;
  m_curr = nullptr;
}

void Timer::Update() {
  if (!isopen) return;
  totalTime += engine::Time::DeltaTime();
  if (second == 0) {
    const auto complete = del;  // the callback may restart or stop this timer
    isopen = false;
    CallIfSet(complete);
    StopTimer();
    return;
  }
  if (totalTime >= 1.0f) {
    totalTime = 0.0f;  // the rest over a second is dropped
    second -= 1;
    CallIfSet(updatedel, second);
  }
}

void UpdateTimer::ReStartTimer() noexcept {
  totalTime = 0.0f;
  second = previous;
}

void UpdateTimer::StopTimer() {
  if (!CanStop(*this)) return;
  isopen = false;
  totalTime = 0.0f;
  del = nullptr;
  updatedel = nullptr;
  DestroyOwnObject(m_curr);
}

void UpdateTimer::Update() {
  if (!isopen) return;
  totalTime += engine::Time::DeltaTime();
  if (totalTime >= second) {
    const auto complete = del;
    isopen = false;
    CallIfSet(complete);
    StopTimer();
    return;
  }
  CallIfSet(updatedel, totalTime / second);
}

void FloatTimer::StartTimer(float all, float fixedTimer, int count, TimerDelegate timedel, CompleteCallBack com) {
  totalTime = 0.0f;
  allTimer = all;
  callBackCount = count;
  isopen = true;
  callBackTimer = fixedTimer;
  if (timedel) del = std::move(timedel);
  if (com) updatedel = std::move(com);
}

void FloatTimer::ReStartTimer() noexcept {
  isopen = true;
  totalTime = 0.0f;
}

void FloatTimer::StopTimer() {
  if (!CanStop(*this)) return;
  isopen = false;
  totalTime = 0.0f;
  del = nullptr;
  updatedel = nullptr;
  allTimer = callBackTimer = jiangeTimer = 0.0f;
  callBackCount = callBackNums = 0;
  DestroyOwnObject(m_curr);
}

void FloatTimer::Update() {
  if (!isopen) return;
  const float dt = engine::Time::DeltaTime();
  totalTime += dt;
  // Once the interval calls are used up the timer idles open, with no completion.
  if (callBackNums >= callBackCount) return;
  if (totalTime >= allTimer) {
    totalTime = 0.0f;
    isopen = false;
    CallIfSet(updatedel);
    return;
  }
  if (callBackTimer <= 0.0f) {
    CallIfSet(del);  // every frame, not counted
    return;
  }
  jiangeTimer += dt;
  if (jiangeTimer >= callBackTimer && del) {
    del();
    callBackNums += 1;
    jiangeTimer = 0.0f;  // the rest over the interval is dropped
  }
}

}  // namespace Corvane
