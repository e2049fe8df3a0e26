/*
 * Drags only update CtrlDir through the base, while Update turns the arrow from it once per frame.
 * The end of a drag zeroes CtrlDir, which also stops the turning.
 */
#include "framesync/controls/Joystick_ShootBall.h"

#include <spdlog/spdlog.h>

#include "presentation/cameras/CameraSmoothFollow.h"

namespace FrameSync {

void Joystick_ShootBall::OnStart() {
  IsFirstDrag = true;
  // These replace the constructor's 100 and 1, doubling both full pull and knob travel once the
  // pad has started.
  m_MaxRadius = 200.0f;
  m_MaxWorldRadius = 2.0f;
  m_RectTran = dynamic_cast<ui::RectTransform*>(GetGameObject()->GetTransform());
}

void Joystick_ShootBall::OnBeginDrag(ui::PointerEventData& /*data*/) {
  m_IsEnable = false;
  IsFirstDrag = true;
  if (ui::RectTransform* knob = m_RectTran.Get()) knob->SetAnchoredPosition({0.0f, 0.0f});
  // Read after the knob is back at anchored zero, so that drags are measured from its rest
  // position.
  m_Original = GetGameObject()->GetTransform()->Position();
  if (AimArrow* arrow = m_CurrArrow.Get()) {
    arrow->SetUIShow(true);
    arrow->SetHeight(0.0f);
  }
}

void Joystick_ShootBall::OnDrag(ui::PointerEventData& data) {
  const Presentation::CameraSmoothFollow* camera = Presentation::CameraSmoothFollow::Instance();
  FollowThumb(data, camera != nullptr ? camera->myRotation : 0.0f);
}

void Joystick_ShootBall::OnEndDrag(ui::PointerEventData& /*data*/) {
  m_IsEnable = true;
  // The distance has to be taken before ResetKnob moves the knob.
  if (KnobDistance() <= m_ClampDis) spdlog::info("还原不踢球==================>");
  ResetKnob();
  if (AimArrow* arrow = m_CurrArrow.Get()) arrow->SetUIShow(false);
}

void Joystick_ShootBall::Update() {
  AimArrow* arrow = m_CurrArrow.Get();
  if (arrow == nullptr || CtrlDir == engine::Vector3::Zero()) return;
  if (IsFirstDrag) {
    arrow->SetRotateNoLerp(CtrlDir);
    IsFirstDrag = false;
  } else {
    arrow->SetRotate(CtrlDir);
  }
}

}  // namespace FrameSync
