/*
 * Registers the touch controls with the Lua state, using one Class handle per C++ type. Controls
 * with the same members share a function template that binds the common part; for joysticks and
 * pads it returns the handle, so the caller can add what one type has beyond the rest. Members
 * that go through RefProperty need a named handle, because it is a free function and not a link in
 * the chain. BindControls runs the helpers in order, with JoyBase ahead of the pads and areas that
 * name it as their base.
 */
#include "framesync/bindings/ControlsBinding.h"

#include "framesync/bindings/RefProperty.h"
#include "framesync/controls/DisplayRole.h"
#include "framesync/controls/FightLongTouch.h"
#include "framesync/controls/Joystick.h"
#include "framesync/controls/Joystick_ShootBall.h"
#include "framesync/controls/MoveTouchArea.h"
#include "framesync/controls/PadTouchArea.h"
#include "framesync/controls/SyncJoystick.h"
#include "framesync/controls/SyncShootPad.h"
#include "platform/lua/Class.h"

namespace FrameSync {
namespace {

using ::lua::Class;
using ::lua::LuaState;

// The pads and their touch areas get these members by naming JoyBase as base, so they are not
// bound again there. The move joysticks are bound on Behaviour instead and list their own dir,
// OnDrag and RotateRound.
void BindJoyBase(LuaState& state) {
  auto base = Class<JoyBase>(state, "JoyBase");
  base.Base<engine::Behaviour>()
      .Property("m_Original", &JoyBase::m_Original)
      .Property("CtrlDir", &JoyBase::CtrlDir)
      .Property("dir", &JoyBase::dir)
      .Property("m_Radius", &JoyBase::m_Radius)
      .Property("m_MaxRadius", &JoyBase::m_MaxRadius)
      .Property("m_MaxWorldRadius", &JoyBase::m_MaxWorldRadius)
      .Method("OnStart", &JoyBase::OnStart)
      .Method("OnBeginDrag", &JoyBase::OnBeginDrag)
      .Method("OnDrag", &JoyBase::OnDrag)
      .Method("OnEndDrag", &JoyBase::OnEndDrag)
      .Static("RotateRound", &JoyBase::RotateRound);
  RefProperty(base, "car", &JoyBase::car);
  RefProperty(base, "m_Bg", &JoyBase::m_Bg);
}

// T must have each member named here under the same spelling, otherwise the call in BindControls
// does not compile. The handle is returned so that Joystick can add endDir, which SyncJoystick is
// not given.
template <class T>
Class<T> BindMoveJoystick(LuaState& state, const char* name) {
  auto joystick = Class<T>(state, name);
  // The template keyword is required because the handle's type depends on T; without it the
  // compiler reads the following < as a comparison.
  joystick.template Base<engine::Behaviour>()
      .Property("Enable", &T::Enable)
      .Property("originalPos", &T::originalPos)
      .Property("radius", &T::radius)
      .Property("dir", &T::dir)
      .Method("InitSet", &T::InitSet)
      .Method("OnPointUp", &T::OnPointUp)
      .Method("OnDrag", &T::OnDrag)
      .Method("OnEndDrag", &T::OnEndDrag)
      .Static("RotateRound", &T::RotateRound);
  RefProperty(joystick, "bg", &T::bg);
  RefProperty(joystick, "m_Point", &T::m_Point);
  RefProperty(joystick, "car", &T::car);
  RefProperty(joystick, "m_JoyRole", &T::m_JoyRole);
  return joystick;
}

// Covers the members shared by the three synced pads on top of JoyBase. The caller adds the rest
// to the returned handle, which refers to the class already registered under name.
template <class T>
Class<T> BindPad(LuaState& state, const char* name) {
  auto pad = Class<T>(state, name);
  pad.template Base<JoyBase>()
      .Property("m_ClampDis", &T::m_ClampDis)
      .Property("Enable", &T::Enable)
      .Property("m_IsEnable", &T::m_IsEnable);
  RefProperty(pad, "m_RectTran", &T::m_RectTran);
  RefProperty(pad, "m_CurrArrow", &T::m_CurrArrow);
  RefProperty(pad, "m_CurrTackleArrow", &T::m_CurrTackleArrow);
  RefProperty(pad, "m_CurFightLongTouch", &T::m_CurFightLongTouch);
  return pad;
}

// Takes the handle by reference and extends a class that BindPad has already registered. It is
// applied to the Modle3 and Modle4 pads, not to SyncJoystick_ShootBall.
template <class T>
void BindTackleAim(Class<T>& pad) {
  pad.Property("endOpDis", &T::endOpDis).Property("endOpTime", &T::endOpTime);
  RefProperty(pad, "m_UICanvas_Pass_Role", &T::m_UICanvas_Pass_Role);
}

template <class T>
void BindArea(LuaState& state, const char* name) {
  auto area = Class<T>(state, name);
  area.template Base<JoyBase>();
  RefProperty(area, "m_Joy", &T::m_Joy);
}

template <class T>
void BindMoveArea(LuaState& state, const char* name) {
  auto area = Class<T>(state, name);
  area.template Base<engine::Behaviour>();
  RefProperty(area, "joy", &T::joy);
  RefProperty(area, "car", &T::car);
}

void BindPads(LuaState& state) {
  // No further step needs this handle, so the temporary is enough. The next two pads are kept in
  // variables because BindTackleAim takes a non-const reference, which cannot bind to a temporary.
  BindPad<SyncJoystick_ShootBall>(state, "SyncJoystick_ShootBall")
      .Property("TotalDir", &SyncJoystick_ShootBall::TotalDir)
      .Property("m_CurTiLi", &SyncJoystick_ShootBall::m_CurTiLi)
      .Method("SetProcress", &SyncJoystick_ShootBall::SetProcress);
  auto model3 = BindPad<SyncJoystickShootBallModle3>(state, "SyncJoystickShootBallModle3");
  model3.Property("TotalDir", &SyncJoystickShootBallModle3::TotalDir)
      .Property("m_CurTiLi", &SyncJoystickShootBallModle3::m_CurTiLi)
      .Method("GetProcress", &SyncJoystickShootBallModle3::GetProcress);
  BindTackleAim(model3);
  auto model4 = BindPad<SyncJoystickShootBallModle4>(state, "SyncJoystickShootBallModle4");
  model4.Property("inDrag", &SyncJoystickShootBallModle4::inDrag)
      .Property("startDragTime", &SyncJoystickShootBallModle4::startDragTime)
      .Method("GetProcress", &SyncJoystickShootBallModle4::GetProcress)
      .Method("GetDragTime", &SyncJoystickShootBallModle4::GetDragTime);
  BindTackleAim(model4);

  // Bound by hand, not through BindPad: scripts get no Enable, m_CurrTackleArrow or
  // m_CurFightLongTouch on this pad, and BindPad would demand them of the type.
  auto offline = Class<Joystick_ShootBall>(state, "Joystick_ShootBall");
  offline.Base<JoyBase>()
      .Property("m_ClampDis", &Joystick_ShootBall::m_ClampDis)
      .Property("m_IsEnable", &Joystick_ShootBall::m_IsEnable)
      .Property("m_OriginalColor", &Joystick_ShootBall::m_OriginalColor)
      .Property("m_PassOnDrag", &Joystick_ShootBall::m_PassOnDrag)
      .Property("IsFirstDrag", &Joystick_ShootBall::IsFirstDrag)
      .Method("ChangeShootState", &Joystick_ShootBall::ChangeShootState);
  RefProperty(offline, "m_RectTran", &Joystick_ShootBall::m_RectTran);
  RefProperty(offline, "m_CurrArrow", &Joystick_ShootBall::m_CurrArrow);

  BindArea<SyncTouchShootBallArea>(state, "SyncTouchShootBallArea");
  BindArea<SyncTouchShootBallAreaModle3>(state, "SyncTouchShootBallAreaModle3");
  BindArea<SyncTouchShootBallAreaModle4>(state, "SyncTouchShootBallAreaModle4");
  BindArea<TouchShootBallArea>(state, "TouchShootBallArea");
}

void BindPressDetector(LuaState& state) {
  Class<FightLongTouch>(state, "FightLongTouch")
      .Base<engine::Behaviour>()
      .Property("m_MaxTime", &FightLongTouch::m_MaxTime)
      .Property("m_timer", &FightLongTouch::m_timer)
      .Property("m_IsEnable", &FightLongTouch::m_IsEnable)
      .Property("m_IsStart", &FightLongTouch::m_IsStart)
      .Property("startTouchTime", &FightLongTouch::startTouchTime)
      .Method("OnPointerDown", &FightLongTouch::OnPointerDown)
      .Method("OnPointerUp", &FightLongTouch::OnPointerUp)
      .Method("GetTouchTime", &FightLongTouch::GetTouchTime);
}

}  // namespace

// A new control that derives from JoyBase belongs after BindJoyBase, as the pads are. DisplayRole
// is registered without members of its own, so scripts can use only what Behaviour offers on it.
void BindControls(LuaState& state) {
  Class<DisplayRole>(state, "FrameSync.DisplayRole").Base<engine::Behaviour>();
  BindJoyBase(state);
  BindMoveJoystick<SyncJoystick>(state, "SyncJoystick");
  BindMoveJoystick<Joystick>(state, "Joystick").Property("endDir", &Joystick::endDir);
  BindMoveArea<SyncTouchMoveArea>(state, "SyncTouchMoveArea");
  BindMoveArea<TouchMoveArea>(state, "TouchMoveArea");
  BindPads(state);
  BindPressDetector(state);
}

}  // namespace FrameSync
