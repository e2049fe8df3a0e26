#pragma once
// Joystick_ShootBall: the offline shoot pad of the client scene. It aims (knob and CtrlDir as the
// frame-sync pads, turned by the follow camera's myRotation + 90) and shows the aim on its arrow,
// turning it at once on the first frame of a drag and with easing afterwards; a release only puts
// it back (a pull within m_ClampDis logs "还原不踢球==================>"). No shot is made and no
// Enable switch is read. m_PassOnDrag is the scripts' (nothing native calls it). Main thread only.
#include "framesync/HudMarkers.h"
#include "framesync/controls/JoyBase.h"
#include "platform/engine/Color.h"
#include "platform/lua/LuaRef.h"
#include "platform/ui/RectTransform.h"

namespace FrameSync {

class Joystick_ShootBall final : public JoyBase {
 public:
  float m_ClampDis = 5.0f;
  engine::Ref<ui::RectTransform> m_RectTran;
  engine::Ref<AimArrow> m_CurrArrow;
  bool m_IsEnable = true;  // false while dragging
  engine::Color m_OriginalColor{73.0f / 255.0f, 73.0f / 255.0f, 73.0f / 255.0f, 0.52156866f};
  ::lua::LuaFunction m_PassOnDrag;
  bool IsFirstDrag = true;

  Joystick_ShootBall() noexcept {
    m_MaxRadius = 100.0f;
    m_MaxWorldRadius = 1.0f;
  }

  void OnStart() override;
  void OnBeginDrag(ui::PointerEventData& data) override;
  void OnDrag(ui::PointerEventData& data) override;
  void OnEndDrag(ui::PointerEventData& data) override;
  void ChangeShootState(float /*procress*/) noexcept {}

 protected:
  void Update() override;
};

}  // namespace FrameSync
