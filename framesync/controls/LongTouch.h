#pragma once
// LongTouch: the hold-to-charge shot button of the local frame-sync hero (the hub's
// joystickObj.m_JoyRole), also bound to the key E. A press (unless the hero's machine refuses a
// shot) sets the hub's aiming flag and shows the hero's shot arrow; the charge fills over m_MaxTime
// seconds and, when full, shoots by itself. A release while the hub holds the ball shoots with the
// charge so far; a release while it does not just ends the charge and hides the arrow.
// The shot: the ball's aim (Procress, ShootDir: the move joystick's last direction, or the hero's
// forward while the joystick is released), then at half a charge or more
// PVPRoleManager.ShootPhysicalPowerCheck(hero); below half the machine is asked for
// ReadyNoDirSlowShoot (joystick released) or ReadySlowShootRun, which it does not register (logged).
// Main thread only.
#include "framesync/roles/LeadCtrl.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/EventSystem.h"

namespace FrameSync {

class LongTouch final : public engine::Behaviour, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
 public:
  float m_MaxTime = 0.3f;  // seconds of a full charge
  float m_timer = 0.0f;
  bool m_IsStart = false;  // a charge is running
  float m_process = 0.0f;  // the charge, 0..1
  engine::Vector3 TotalDir;  // the last non-zero move direction of the charge
  float m_CurTiLi = 0.0f;    // stamina level compared with 0.25 (set by no code)

  void OnPointerDown(ui::PointerEventData& data) override;
  void OnPointerUp(ui::PointerEventData& data) override;
  void CheckShootBall(float progress);

 protected:
  void Update() override;

 private:
  void Press();
  void Release();
  // The move joystick's dir (kept in TotalDir when not zero), or the hero's forward.
  [[nodiscard]] engine::Vector3 AimDirection(const LeadCtrl& hero);
  void ChargeStep();
};

}  // namespace FrameSync
