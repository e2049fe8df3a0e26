/*
 * Handles two gestures on one pad: a drag that aims and shoots, and a press held still that raises
 * kick flags by its duration. Starting a drag cancels the press timing, so one gesture does not
 * feed both. A shot fires on release, or from Update when the ball reaches the local player in
 * mid-drag. Both ways go through Release, which resets the state and leaves isTrigger for input
 * polling.
 */
#include "match/controls/ShootJoystickCtrl.h"

#include "match/controls/LocalPlayer.h"
#include "net/DisPatcherCommonClass.h"
#include "platform/engine/PropertyMap.h"
#include "platform/engine/Time.h"
#include "platform/simfw/session/SimEventBus.h"
#include "sim/io/Events.h"

namespace Match {

using Corvane::DisPatcherCommonClass;

void ShootJoystickCtrl::ReadProperties(const engine::PropertyMap& p) {
  AimingPad::ReadProperties(p);
  minShootBallScale = p.GetFloat("minShootBallScale", minShootBallScale);
  maxShootBallDis = p.GetFloat("maxShootBallDis", maxShootBallDis);
}

void ShootJoystickCtrl::OnEnable() {
  ListenAiming();
  simfw::SimEventBus::Running().Subscribe<Sim::EventFootBallRight>(this, [this](const Sim::EventFootBallRight& e) {
    const bool mine = HeldByLocalPlayer(e);
    // Armed only on the change from not holding to holding, so repeated events for the same holder
    // do not fire again. OnBeginDrag disarms it, so a ball already held when the drag starts waits
    // for the release.
    if (mine && !hasBall) autoShootBall = true;
    hasBall = mine;
  });
  ShowOpAreaObjs(true);
}

void ShootJoystickCtrl::Start() {
  JoystickPad::Start();
  minOpDis = 0.0f;
  // Replaces the half width that the base Start has just set, so it has to come after it.
  m_limitDis = kLimitDis;
  ShowCancel(false);
}

void ShootJoystickCtrl::Update() {
  // Needs a drag off the centre, so gaining the ball with the pad at rest does not shoot.
  if (distance > 0.0f && hasBall && autoShootBall) {
    ui::PointerEventData none;
    Release(none, false);
    isTrigger = true;
    // Set after Release, which clears it. The finger is still down at this point, and the flag
    // makes the later OnEndDrag return without a second shot.
    inAutoShootBallState = true;
  }
  if (!clickDown) return;
  const float held = engine::Time::ElapsedTime() - triggerKickDownTime;
  // Polling clears kickDown when it reads it, so kickDownTrigger remembers that this press has
  // raised it; without that it would come back every frame.
  if (held >= minTriggerKickDownDTime && !kickDownTrigger) {
    kickDown = true;
    kickDownTrigger = true;
  }
  if (held >= minTriggerKickTouchDTime) {
    kickTouch = true;
    // Ends the timing for this press. kickTouch stays set until a release, a drag or a disable
    // clears it.
    clickDown = false;
  }
}

void ShootJoystickCtrl::OnDisable() {
  JoystickPad::OnDisable();
  StopListeningAiming();
  simfw::SimEventBus::Running().Unsubscribe<Sim::EventFootBallRight>(this);
  ClearTaps();
  autoShootBall = false;
  inAutoShootBallState = false;
  distance = 0.0f;
  Send(DisPatcherCommonClass::m_ShowOrHideShootBallTowardLine, false);
  // The empty payload withdraws the pass target, as it does after a release.
  Send(DisPatcherCommonClass::m_SendDataPassBallRoleTran, std::any());
  Send(DisPatcherCommonClass::m_VacuityByShootJoyOnOtherOpUI, false);
  ShowCancel(false);
}

void ShootJoystickCtrl::OnBeginDrag(ui::PointerEventData& data) {
  JoystickPad::OnBeginDrag(data);
  autoShootBall = false;
  inAutoShootBallState = false;
  ClearTaps();
  Send(DisPatcherCommonClass::m_ShowOrHideShootBallTowardLine, false);
  Send(DisPatcherCommonClass::m_VacuityByShootJoyOnOtherOpUI, true);
  ShowCancel(true);
}

void ShootJoystickCtrl::OnDrag(ui::PointerEventData& data) {
  JoystickPad::OnDrag(data);
  // After an automatic shot the finger may keep moving. Returning here keeps the zeroed m_dir from
  // overwriting the m_ShootDir that polling may not have read yet.
  if (!IsCanDrag) return;
  ClearTaps();
  m_ShootDir = m_dir;
  UpdatePower(minShootBallScale);
  SendAim(hasBall || showPassBallLine());
}

void ShootJoystickCtrl::OnEndDrag(ui::PointerEventData& data) {
  if (inAutoShootBallState) return;
  Release(data, true);
}

// The cancel test comes before the base call moves the knob, and the events after it, as that call
// settles m_ShootDir. Naming JoystickPad avoids the virtual OnEndDrag, which would lead back here.
// The automatic shot passes false for cancellable, so a knob over the cancel area does not stop
// it.
void ShootJoystickCtrl::Release(ui::PointerEventData& data, bool cancellable) {
  const bool cancelled = cancellable && KnobOverCancel();
  JoystickPad::OnEndDrag(data);
  SendReleaseEvents();
  distance = 0.0f;
  hasBall = false;
  autoShootBall = false;
  inAutoShootBallState = false;
  ShowCancel(false);
  // Last word on the trigger, which the base call above sets for any release.
  if (cancelled) isTrigger = false;
}

void ShootJoystickCtrl::SendReleaseEvents() const {
  Send(DisPatcherCommonClass::m_SendDataShootDir, m_ShootDir);
  Send(DisPatcherCommonClass::m_SetShootBallTowardLineToPassBallState, false);
  Send(DisPatcherCommonClass::m_ShowOrHideShootBallTowardLine, false);
  Send(DisPatcherCommonClass::m_SendDataPassBallRoleTran, std::any());
  Send(DisPatcherCommonClass::m_VacuityByShootJoyOnOtherOpUI, false);
}

void ShootJoystickCtrl::OnPointerDown(ui::PointerEventData& /*data*/) {
  kickUp = false;
  kickTouch = false;
  clickDown = true;
  kickDownTrigger = false;
  // Start of the hold that Update measures; kickDownTrigger is cleared with it so each press can
  // raise kickDown once.
  triggerKickDownTime = engine::Time::ElapsedTime();
}

void ShootJoystickCtrl::OnPointerUp(ui::PointerEventData& /*data*/) {
  ClearTaps();
  kickUp = false;
}

void ShootJoystickCtrl::ClearTaps() noexcept {
  kickDown = false;
  kickTouch = false;
  clickDown = false;
  kickDownTrigger = false;
}

}  // namespace Match
