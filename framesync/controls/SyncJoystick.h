#pragma once
// SyncJoystick: the frame-sync match's move joystick (the battle hub's joystickObj). The scripts
// give it the local hero (m_JoyRole) and read dir; it changes no state itself. A drag sets dir only
// once the knob is at least half a world unit out (closer, dir keeps its last value), turned by the
// scripts' view angle; without m_JoyRole drags and ends of drags are ignored. Enable does not stop
// the knob or dir: while it is false each drag logs "摇杆被锁". Main thread only.
#include "framesync/controls/FloatingJoystick.h"
#include "framesync/roles/LeadCtrl.h"

namespace FrameSync {

class SyncJoystick final : public FloatingJoystick {
 public:
  engine::Ref<LeadCtrl> m_JoyRole;

  // A view angle the scripts cannot give fails the drag event (logged).
  void OnDrag(const ui::PointerEventData& data);
  // dir zero and the knob back at the centre.
  void OnEndDrag(const ui::PointerEventData& data);
};

}  // namespace FrameSync
