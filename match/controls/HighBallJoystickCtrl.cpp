/*
 * Wraps the generic pad's drag handling with aiming messages for the rest of the match view. While
 * a drag runs, each step refreshes the drag vector, then the power, then the aim, in that order
 * because each builds on the one before. The release sends the last direction, hides the line and
 * leaves the trigger set unless the knob ended over the cancel area. Ball possession and
 * interception arrive from two separate buses, and both subscriptions must be undone on disable.
 */
#include "match/controls/HighBallJoystickCtrl.h"

#include "match/controls/LocalPlayer.h"
#include "match/controls/ShootJoystickCtrl.h"
#include "net/DisPatcherCommonClass.h"
#include "net/GameDispatcher.h"
#include "platform/simfw/session/SimEventBus.h"
#include "sim/io/Events.h"

namespace Match {

using Corvane::DisPatcherCommonClass;
using Corvane::GameDispatcher;

namespace {

// Looked up on each drag step rather than stored, so a changed value on the shoot pad takes effect
// at once. With no shoot pad in the scene the minimum is 0.
float ShootPadMinScale() {
  const ShootJoystickCtrl* shoot = ShootJoystickCtrl::Instance();
  return shoot != nullptr ? shoot->minShootBallScale : 0.0f;
}

}  // namespace

void HighBallJoystickCtrl::OnEnable() {
  ListenAiming();
  GameDispatcher::Instance().AddEventListener(
      DisPatcherCommonClass::m_SendDataInterceptionCheck,
      GameDispatcher::OnActionHander::Bind<&HighBallJoystickCtrl::OnInterceptionCheck>(this));
  simfw::SimEventBus::Running().Subscribe<Sim::EventFootBallRight>(
      this, [this](const Sim::EventFootBallRight& e) { canPassBall = HeldByLocalPlayer(e); });
}

void HighBallJoystickCtrl::Start() {
  JoystickPad::Start();
  minOpDis = 0.0f;
  ShowOpAreaObjs(false);
  ShowCancel(false);
}

// The removal binds the same method and object as OnEnable, which is how the dispatcher listener
// is matched. The base leaves distance alone, so it is zeroed here; otherwise a later tap would
// fail the zero test in OnPointerClick.
void HighBallJoystickCtrl::OnDisable() {
  JoystickPad::OnDisable();
  StopListeningAiming();
  GameDispatcher::Instance().RemoveEventListener(
      DisPatcherCommonClass::m_SendDataInterceptionCheck,
      GameDispatcher::OnActionHander::Bind<&HighBallJoystickCtrl::OnInterceptionCheck>(this));
  simfw::SimEventBus::Running().Unsubscribe<Sim::EventFootBallRight>(this);
  isTripBall_ = false;
  distance = 0.0f;
  Send(DisPatcherCommonClass::m_ShowOrHideShootBallTowardLine, false);
  ShowOpAreaObjs(false);
  ShowCancel(false);
}

void HighBallJoystickCtrl::OnBeginDrag(ui::PointerEventData& data) {
  JoystickPad::OnBeginDrag(data);
  isTripBall_ = false;
  isInterception_ = false;
  Send(DisPatcherCommonClass::m_ShowOrHideShootBallTowardLine, false);
  ShowOpAreaObjs(true);
  ShowCancel(true);
}

void HighBallJoystickCtrl::OnDrag(ui::PointerEventData& data) {
  JoystickPad::OnDrag(data);
  // The base step returns early without a running drag but cannot stop this override, so the flag
  // is tested again before any aim is sent.
  if (!IsCanDrag) return;
  m_ShootDir = m_dir;
  UpdatePower(ShootPadMinScale());
  SendAim(canPassBall || showPassBallLine());
}

void HighBallJoystickCtrl::OnEndDrag(ui::PointerEventData& data) {
  Send(DisPatcherCommonClass::m_SendDataShootDir, m_ShootDir);
  Send(DisPatcherCommonClass::m_SetShootBallTowardLineToPassBallState, false);
  Send(DisPatcherCommonClass::m_ShowOrHideShootBallTowardLine, false);
  // Must be read before the base call, which moves the knob back to (0, 0).
  const bool cancelled = KnobOverCancel();
  JoystickPad::OnEndDrag(data);
  // The base has just set isTrigger, so a cancelled drag can withdraw it only after that call.
  if (cancelled) isTrigger = false;
  distance = 0.0f;
  ShowOpAreaObjs(false);
  ShowCancel(false);
}

void HighBallJoystickCtrl::OnPointerClick(ui::PointerEventData& /*data*/) {
  // Comparing with exactly zero works because the resets assign 0.0f; a drag that has moved off
  // the centre leaves a positive length and is no trip.
  if (distance == 0.0f) isTripBall_ = true;
}

void HighBallJoystickCtrl::OnInterceptionCheck(const std::any& payload) {
  // The pointer form of any_cast yields null for another type instead of throwing, so the flag
  // then keeps its value.
  if (const bool* interception = std::any_cast<bool>(&payload)) isInterception_ = *interception;
}

}  // namespace Match
