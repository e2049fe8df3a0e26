/*
 * Drives a Corvane::Timer and passes the seconds it counts to the scripts as text. StartTimer
 * replaces the timer and stores the total and the action for later starts; the timer then reports
 * back through UpdateCallBack and FinishCallBack. The methods that act on a running countdown test
 * m_tim first, which EndTimer clears.
 */
#include "match/hud/UI_Time.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/behaviour/ScriptCallback.h"
#include "framework/util/Util.h"
#include "platform/engine/GameObject.h"

namespace Match {
namespace {

void SendTimerInfo(std::int32_t seconds) {
  const ::lua::LuaValue args[] = {::lua::LuaValue(UI_Time::TimerText(seconds))};
  (void)Corvane::Util::CallMethod("UIFightCtrl", "SetTimerInfo", args);
}

}  // namespace

// 125 seconds give 02:05; minutes do not roll over into hours, so 3661 gives 61:01.
std::string UI_Time::TimerText(std::int32_t seconds) {
  seconds = std::max(seconds, 0);
  return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void UI_Time::EndTimer() {
  if (!m_tim) return;
  // The timer lives on an object of its own, made for it.
  m_tim->StopTimer();
  engine::Object::Destroy(m_tim->GetGameObject());
  m_tim = nullptr;
}

void UI_Time::StartTimer(std::int32_t total, std::int32_t critime, const ::lua::LuaFunction& action) {
  EndTimer();
  Corvane::Timer* timer = Corvane::Timer::CreateTimer(kTimerName);
  m_tim = timer;
  // A first call with 0 counts the 30 seconds that m_totaltime starts with.
  if (total <= 0) {
    total = m_totaltime;
  } else {
    m_totaltime = total;
  }
  // The timer may outlive this component for a frame.
  const engine::Ref<UI_Time> self(this);
  timer->StartTimer(
      total, [self] { if (self) self->FinishCallBack(); },
      [self](int left) { if (self) self->UpdateCallBack(left); });
  if (critime > 0) m_criticaltime = critime;
  SendTimerInfo(total);
  if (action.IsAlive()) m_action = action;
}

void UI_Time::UpdateCallBack(std::int32_t secondsLeft) { SendTimerInfo(secondsLeft); }

void UI_Time::FinishCallBack() {
  Corvane::CallScriptCallbackIfAlive(m_action);
  tw.Kill();
}

void UI_Time::PauseTimer() {
  if (m_tim) m_tim->PauseTimer();
}

void UI_Time::Continue() {
  if (m_tim) m_tim->Continue();
}

void UI_Time::ReStartTimer() {
  if (!m_tim) return;
  m_tim->ReStartTimer();
  SendTimerInfo(m_tim->second);
}

void UI_Time::StopTimer() {
  if (!m_tim) return;
  EndTimer();
  m_action = {};
}

}  // namespace Match
