/*
 * Runs a charge from press to shot. Pointer events and the E key share Press and Release,
 * ChargeStep advances the timer each frame, and both a release with the ball and a full charge end
 * in CheckShootBall. m_IsStart guards the whole path: it is cleared before the shot, so a release
 * after an automatic shot does not shoot again.
 */
#include "framesync/controls/LongTouch.h"

#include <algorithm>

#include "framesync/FrameSyncBall.h"
#include "framesync/controls/SyncJoystick.h"
#include "framesync/controls/LocalHero.h"
#include "framework/util/Util.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

namespace FrameSync {
namespace {

engine::Vector3 JoystickDir() {
  const MatchHub* hub = MatchHub::Instance();
  const SyncJoystick* joystick = hub != nullptr ? hub->joystickObj() : nullptr;
  return joystick != nullptr ? joystick->dir : engine::Vector3::Zero();
}

void SetInShoot(bool on) {
  if (MatchHub* hub = MatchHub::Instance()) hub->SetInShoot(on);
}

void ShowArrow(const LeadCtrl& hero, bool show) {
  if (AimArrow* arrow = hero.m_ArrowFill.Get()) arrow->SetUIShow(show);
}

}  // namespace

engine::Vector3 LongTouch::AimDirection(const LeadCtrl& hero) {
  const engine::Vector3 dir = JoystickDir();
  if (dir == engine::Vector3::Zero()) return hero.GetGameObject()->GetTransform()->Forward();
  // Only a real joystick direction is remembered; the hero's forward is returned without touching
  // TotalDir.
  TotalDir = dir;
  return dir;
}

void LongTouch::OnPointerDown(ui::PointerEventData& /*data*/) { Press(); }
void LongTouch::OnPointerUp(ui::PointerEventData& /*data*/) { Release(); }

void LongTouch::Press() {
  const LeadCtrl* hero = LocalHero();
  // A missing hero or machine counts as a refusal, and clearing m_IsStart keeps the following
  // release from shooting.
  if (hero == nullptr || hero->m_fsm == nullptr || hero->m_fsm->IsNotCanChangeShoot()) {
    m_IsStart = false;
    return;
  }
  SetInShoot(true);
  m_IsStart = true;
  if (AimArrow* arrow = hero->m_ArrowFill.Get()) {
    arrow->SetUIShow(true);
    arrow->SetRotateNoLerp(AimDirection(*hero));
    arrow->SetHeight(0.0f);
  }
  m_timer = 0.0f;
  m_process = 0.0f;
}

void LongTouch::Release() {
  const MatchHub* hub = MatchHub::Instance();
  const LeadCtrl* hero = LocalHero();
  if (hub == nullptr || !hub->IsDaiQiu()) {
    // The charge ends without a shot; its arrow goes too.
    m_IsStart = false;
    SetInShoot(false);
    if (hero != nullptr) ShowArrow(*hero, false);
    return;
  }
  if (!m_IsStart) return;
  m_IsStart = false;
  SetInShoot(false);
  if (hero != nullptr) ShowArrow(*hero, false);
  CheckShootBall(m_process);
}

void LongTouch::ChargeStep() {
  if (!m_IsStart) return;
  const LeadCtrl* hero = LocalHero();
  m_timer += engine::Time::DeltaTime();
  // Capped at 1 because the last frame usually overshoots: 0.18 s of 0.3 gives 0.6, and 0.32 s
  // gives 1.
  m_process = std::min(m_timer / m_MaxTime, 1.0f);
  if (hero != nullptr) {
    if (AimArrow* arrow = hero->m_ArrowFill.Get()) {
      // From half a charge on, the arrow hides while m_CurTiLi is below 0.25; the charge itself
      // goes on.
      arrow->SetUIShow(!(m_CurTiLi < 0.25f && m_process >= 0.5f));
      arrow->SetHeight(m_process);
      arrow->SetRotateNoLerp(AimDirection(*hero));
    }
  }
  if (m_timer < m_MaxTime) return;
  SetInShoot(false);
  m_IsStart = false;
  m_timer = 0.0f;
  if (hero != nullptr) ShowArrow(*hero, false);
  CheckShootBall(m_process);
}

void LongTouch::Update() {
  // The charge advances before the key is read, so a release by E includes this frame's time and a
  // press by E starts counting in the next frame.
  ChargeStep();
  if (engine::Input::GetKeyDown(engine::KeyCode::E)) Press();
  if (engine::Input::GetKeyUp(engine::KeyCode::E)) Release();
}

void LongTouch::CheckShootBall(float progress) {
  LeadCtrl* hero = LocalHero();
  if (hero == nullptr) return;
  // The joystick is read again at the moment of the shot; if it is centred, the hero's forward is
  // used even when TotalDir holds an earlier aim.
  const bool released = JoystickDir() == engine::Vector3::Zero();
  const MatchHub* hub = MatchHub::Instance();
  if (FrameSyncBall* ball = hub != nullptr ? hub->footBall() : nullptr) {
    // The ball gets its charge and direction before the script call or state change that follows.
    ball->SetProcress(progress);
    ball->SetShootDir(released ? hero->GetGameObject()->GetTransform()->Forward() : TotalDir.Normalized());
  }
  if (progress >= 0.5f) {
    const ::lua::LuaValue arg{::lua::NativeObject::Borrow(hero)};
    (void)Corvane::Util::CallMethod("PVPRoleManager", "ShootPhysicalPowerCheck", std::span(&arg, 1));
    return;
  }
  if (hero->m_fsm != nullptr)
    hero->m_fsm->ChangeState(released ? RoleState::ReadyNoDirSlowShoot : RoleState::ReadySlowShootRun);
}

}  // namespace FrameSync
