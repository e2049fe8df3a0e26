/*
 * Turns presses into calls of UIFightCtrl functions. The first detector decides at release: the
 * m_IsEnable set by the press survives only if Cancel did not run in between. The second also
 * polls in Update, and whichever of hold time or release comes first clears the flag the other
 * would need.
 */
#include "framesync/controls/FightLongTouch.h"

#include <spdlog/spdlog.h>

#include "framework/util/Util.h"
#include "platform/engine/Time.h"

namespace FrameSync {
namespace {

void Report(const char* func) { (void)Corvane::Util::CallMethod("UIFightCtrl", func); }

}  // namespace

void FightLongTouch::OnPointerDown(ui::PointerEventData& /*data*/) {
  startTouchTime = engine::Time::ElapsedTime();
  m_timer = 0.0f;
  m_IsEnable = true;
  m_IsStart = false;
  spdlog::info("摇杆长按事件按钮按下");
}

void FightLongTouch::OnPointerUp(ui::PointerEventData& /*data*/) {
  if (m_IsEnable) Report("FightLongTouch");
  Cancel();
}

float FightLongTouch::GetTouchTime() const noexcept { return engine::Time::ElapsedTime() - startTouchTime; }

void FightLongTouchModel3::OnPointerDown(ui::PointerEventData& /*data*/) {
  m_timer = 0.0f;
  m_IsEnable = true;
  m_IsStart = false;
  spdlog::info("摇杆长按事件按钮按下");
}

void FightLongTouchModel3::OnPointerUp(ui::PointerEventData& /*data*/) {
  if (m_IsEnable) Report("FightLongTouchModle3");
  m_IsEnable = false;
  m_IsStart = false;
}

void FightLongTouchModel3::Update() {
  if (m_IsEnable) {
    m_timer += engine::Time::DeltaTime();
    // With m_EnableTime 0.15 and frames of 0.06 s the timer reads 0.06, 0.12, 0.18, so the third
    // frame reports, in this same Update.
    if (m_timer >= m_EnableTime) {
      m_IsEnable = false;
      m_IsStart = true;
      m_timer = 0.0f;
    }
  }
  if (m_IsStart) {
    Report("FightLongTouchModle3");
    m_IsStart = false;
    m_timer = 0.0f;
  }
}

}  // namespace FrameSync
