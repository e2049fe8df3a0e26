#pragma once
// UI_Time: a whole-second countdown for the match screen, shown by the scripts
// (UIFightCtrl.SetTimerInfo with "MM:SS") on start, restart and every counted second, and a script
// callback at its end. Starting again stops the countdown still running. Its operations do nothing
// before StartTimer. Main thread only.
#include <cstdint>
#include <string>

#include "framework/routines/Timer.h"
#include "platform/engine/Component.h"
#include "platform/lua/LuaRef.h"
#include "platform/tween/Tween.h"

namespace Match {

class UI_Time : public engine::Behaviour {
 public:
  static constexpr const char* kTimerName = "UI_TimeTimer";

  ::lua::LuaFunction m_action;
  engine::Ref<Corvane::Timer> m_tim;
  std::int32_t m_totaltime = 30;
  std::int32_t m_criticaltime = 5;
  std::int32_t gradualtime = 10;  // not used
  tween::Tween tw;

  // total <= 0 counts the last total again; critime > 0 replaces the critical time; an absent
  // action keeps the one stored.
  void StartTimer(std::int32_t total, std::int32_t critime, const ::lua::LuaFunction& action);
  [[nodiscard]] bool GetTimerState() const noexcept { return m_tim && m_tim->GetTimerState(); }
  void PauseTimer();
  void Continue();
  void ReStartTimer();
  // Stops the countdown and forgets the action.
  void StopTimer();
  void ReValuation() {}

  // "MM:SS" of whole seconds (negative ones as 0).
  [[nodiscard]] static std::string TimerText(std::int32_t seconds);

 protected:
  void OnDestroy() override { EndTimer(); }

 private:
  void UpdateCallBack(std::int32_t secondsLeft);
  void FinishCallBack();
  // Stops and removes the running countdown, if any.
  void EndTimer();
};

}  // namespace Match
