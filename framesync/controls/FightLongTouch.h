#pragma once
// The match panel's press detectors. FightLongTouch sits on each aiming pad: a press reports
// (UIFightCtrl.FightLongTouch) when it ends, and only when no drag of its pad came in between (the
// pad cancels it). FightLongTouchModel3 reports (UIFightCtrl.FightLongTouchModle3) once per press:
// after m_EnableTime seconds of holding, or at the release if that comes first. Main thread only.
#include "platform/engine/Component.h"
#include "platform/ui/EventSystem.h"

namespace FrameSync {

class FightLongTouch final : public engine::Behaviour, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
 public:
  float m_EnableTime = 0.15f;
  float m_MaxTime = 0.3f;
  float m_timer = 0.0f;
  bool m_IsEnable = false;  // a press is pending
  bool m_IsStart = false;
  float startTouchTime = 0.0f;  // seconds, engine time

  void OnPointerDown(ui::PointerEventData& data) override;
  void OnPointerUp(ui::PointerEventData& data) override;
  // Seconds since the last press.
  [[nodiscard]] float GetTouchTime() const noexcept;
  // A drag of the pad: the pending press no longer reports.
  void Cancel() noexcept {
    m_IsEnable = false;
    m_IsStart = false;
  }
};

class FightLongTouchModel3 final : public engine::Behaviour,
                                   public ui::IPointerDownHandler,
                                   public ui::IPointerUpHandler {
 public:
  float m_EnableTime = 0.15f;
  float m_MaxTime = 0.3f;
  float m_timer = 0.0f;
  bool m_IsEnable = false;  // a press is pending
  bool m_IsStart = false;   // the press reports on this frame

  void OnPointerDown(ui::PointerEventData& data) override;
  void OnPointerUp(ui::PointerEventData& data) override;

 protected:
  void Update() override;
};

}  // namespace FrameSync
