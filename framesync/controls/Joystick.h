#pragma once
// Joystick: the offline move joystick of the client scene, driving a display hero (m_JoyRole)
// without any room. Every drag sets dir (no minimum), turned by the follow camera's myRotation;
// a release keeps the last dir in endDir and, when Enable, asks the display hero for
// ZhanLiYuBeiQiangQiu. Without m_JoyRole drags and releases are ignored. Main thread only.
#include "framesync/controls/DisplayRole.h"
#include "framesync/controls/FloatingJoystick.h"

namespace FrameSync {

class Joystick final : public FloatingJoystick {
 public:
  engine::Ref<DisplayRole> m_JoyRole;
  engine::Vector3 endDir;

  void OnDrag(const ui::PointerEventData& data);
  void OnEndDrag(const ui::PointerEventData& data);
};

}  // namespace FrameSync
