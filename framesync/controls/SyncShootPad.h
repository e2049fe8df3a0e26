#pragma once
// The frame-sync match's aiming pads. Each is the knob of its pad (JoyBase) and carries a press
// detector (FightLongTouch) that any begin, drag or end of drag cancels. While Enable, a drag shows
// the aim on the local hero's HUD arrows (the hub's joystickObj.m_JoyRole); the release either asks
// the scripts to act or, for a pull within the dead zone m_ClampDis (canvas units), does nothing
// but log. No pad changes a role state or sends anything to the room: the scripts decide.
//   SyncJoystick_ShootBall        dead zone 70: shot while dribbling
//                                 (PVPRoleManager.ShootPhysicalPowerCheck with 2), tackle aim otherwise
//   SyncJoystickShootBallModle3   dead zone 140: shot while dribbling (PVPRoleManager.ShootBallModel3
//                                 with the aim), shown on the tackle arrow
//   SyncJoystickShootBallModle4   dead zone 140: interception while not dribbling
//                                 (PVPRoleManager.InterceptionFootBallCheck with the aim's Euler angles)
// Drags and view angles as JoyBase; a view angle the scripts cannot give fails that drag (logged).
// Progress of a pull d: 0 within the dead zone, else min((d - m_ClampDis) / (m_MaxRadius -
// m_ClampDis), 1). Main thread only.
#include "framesync/HudMarkers.h"
#include "framesync/MatchHub.h"
#include "framesync/controls/FightLongTouch.h"
#include "framesync/controls/JoyBase.h"
#include "framesync/controls/LocalHero.h"
#include "framesync/roles/LeadCtrl.h"
#include "platform/ui/RectTransform.h"

namespace FrameSync {

class SyncShootPad : public JoyBase {
 public:
  float m_ClampDis;
  bool Enable = true;
  engine::Ref<ui::RectTransform> m_RectTran;
  engine::Ref<AimArrow> m_CurrArrow;
  engine::Ref<AimArrow> m_CurrTackleArrow;
  bool m_IsEnable = true;  // false while a drag is in progress
  engine::Ref<FightLongTouch> m_CurFightLongTouch;

  void OnStart() override;
  void OnBeginDrag(ui::PointerEventData& data) override;
  void OnDrag(ui::PointerEventData& data) override;
  void OnEndDrag(ui::PointerEventData& data) override;

 protected:
  explicit SyncShootPad(float clampDis) noexcept : m_ClampDis(clampDis) {}
  void Update() override;

  [[nodiscard]] float Progress() const noexcept;
  // Shows the aim for the drag that begins (needs the local hero).
  virtual void PrepareArrows() = 0;
  virtual void BeginDragAlways() {}
  virtual void AfterDrag() {}
  // Turns the current arrow toward CtrlDir (called only when it is not zero).
  virtual void TurnArrows() = 0;
  // A pull beyond the dead zone with the local hero at hand.
  virtual void Release(LeadCtrl& hero) = 0;
  // Puts the pad back to idle (knob, CtrlDir, arrows).
  virtual void Reset();
  [[nodiscard]] virtual const char* CancelLog() const noexcept { return "摇杆恢复==================>"; }

  static void Show(const engine::Ref<AimArrow>& arrow, bool show);
  [[nodiscard]] static MatchHub* Hub() noexcept { return MatchHub::Instance(); }
  [[nodiscard]] static bool IsDaiQiu() noexcept { return Hub() != nullptr && Hub()->IsDaiQiu(); }

 private:
  void CancelPress() const;
};

class SyncJoystick_ShootBall final : public SyncShootPad {
 public:
  engine::Vector3 TotalDir;  // the last aim shown on the shot arrow
  float m_CurTiLi = 0.0f;    // stamina level the arrows compare with 0.25 (set by no code)

  SyncJoystick_ShootBall() noexcept : SyncShootPad(70.0f) {}
  [[nodiscard]] float SetProcress() const noexcept { return Progress(); }

 protected:
  void PrepareArrows() override;
  void AfterDrag() override;
  void TurnArrows() override;
  void Release(LeadCtrl& hero) override;
  [[nodiscard]] const char* CancelLog() const noexcept override { return "还原不踢球==================>"; }

 private:
  void UpdateShotArrow(LeadCtrl& hero);
  void UpdateTackleArrow(LeadCtrl& hero);
};

// Models 3 and 4 show the aim on the tackle arrow and turn the hero's shot check area with it.
class SyncTackleAimPad : public SyncShootPad {
 public:
  engine::Ref<AimLine> m_UICanvas_Pass_Role;
  float endOpDis = 20.0f;    // for the scripts
  float endOpTime = 0.2f;    // for the scripts

 protected:
  using SyncShootPad::SyncShootPad;
  void PrepareArrows() override;
  void AfterDrag() override;
  void TurnArrows() override;
  void Reset() override;
};

class SyncJoystickShootBallModle3 final : public SyncTackleAimPad {
 public:
  engine::Vector3 TotalDir;
  float m_CurTiLi = 0.0f;

  SyncJoystickShootBallModle3() noexcept : SyncTackleAimPad(140.0f) {}
  [[nodiscard]] float GetProcress() const noexcept { return Progress(); }

 protected:
  void Release(LeadCtrl& hero) override;
};

class SyncJoystickShootBallModle4 final : public SyncTackleAimPad {
 public:
  bool inDrag = false;
  float startDragTime = 0.0f;  // seconds, engine time

  SyncJoystickShootBallModle4() noexcept : SyncTackleAimPad(140.0f) {}
  // 0 within the dead zone, else the pull itself (canvas units).
  [[nodiscard]] float GetProcress() const noexcept;
  // Seconds since the drag began.
  [[nodiscard]] float GetDragTime() const noexcept;

  void OnStart() override;

 protected:
  void Update() override;
  void BeginDragAlways() override;
  void PrepareArrows() override;
  void Release(LeadCtrl& hero) override;
  void Reset() override;
};

}  // namespace FrameSync
