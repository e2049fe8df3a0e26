#pragma once
// The touch area of an aiming pad: drags and ends of drags on it go to the pad (m_Joy); a begin of
// drag is not forwarded, so a drag that starts on the area never runs the pad's begin-of-drag steps.
// Main thread only.
#include "framesync/controls/Joystick_ShootBall.h"
#include "framesync/controls/JoyBase.h"
#include "framesync/controls/SyncShootPad.h"

namespace FrameSync {

template <class Pad>
class PadTouchArea : public JoyBase {
 public:
  engine::Ref<Pad> m_Joy;

  void OnDrag(ui::PointerEventData& data) override {
    if (Pad* pad = m_Joy.Get()) pad->OnDrag(data);
  }
  void OnEndDrag(ui::PointerEventData& data) override {
    if (Pad* pad = m_Joy.Get()) pad->OnEndDrag(data);
  }
};

class SyncTouchShootBallArea final : public PadTouchArea<SyncJoystick_ShootBall> {};
class SyncTouchShootBallAreaModle3 final : public PadTouchArea<SyncJoystickShootBallModle3> {};
class SyncTouchShootBallAreaModle4 final : public PadTouchArea<SyncJoystickShootBallModle4> {};
class TouchShootBallArea final : public PadTouchArea<Joystick_ShootBall> {};

}  // namespace FrameSync
