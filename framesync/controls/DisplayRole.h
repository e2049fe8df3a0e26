#pragma once
// The hero of the lobby-style display machine that the offline joystick drives: the display
// controller (RoleCtrl) is one, and asks its machine for the state. Main thread only.
#include "framesync/RoleState.h"
#include "platform/engine/Component.h"

namespace FrameSync {

class DisplayRole : public engine::Behaviour {
 public:
  virtual void ChangeDisplayState(RoleState state) = 0;
};

}  // namespace FrameSync
