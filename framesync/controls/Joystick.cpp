/*
 * Turns the thumb's pixel offset into a pitch direction for a display hero, and on release hands
 * the hero back to its machine.
 */
#include "framesync/controls/Joystick.h"

#include "presentation/cameras/CameraSmoothFollow.h"

namespace FrameSync {

void Joystick::OnDrag(const ui::PointerEventData& data) {
  if (!m_JoyRole) return;
  const engine::Vector3 screenDir = FollowThumb(data);
  const Presentation::CameraSmoothFollow* camera = Presentation::CameraSmoothFollow::Instance();
  dir = RotateRound(screenDir, engine::Vector3::Zero(), engine::Vector3::Up(), camera != nullptr ? camera->myRotation : 0.0f);
}

void Joystick::OnEndDrag(const ui::PointerEventData& /*data*/) {
  DisplayRole* role = m_JoyRole.Get();
  if (role == nullptr) return;
  // The direction is saved before it is zeroed, and both are settled before the role changes
  // state.
  endDir = dir;
  dir = engine::Vector3::Zero();
  ReturnKnob();
  if (Enable) role->ChangeDisplayState(RoleState::ZhanLiYuBeiQiangQiu);
}

}  // namespace FrameSync
