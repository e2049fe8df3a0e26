/*
 * Drives the aiming pads as one fixed sequence with steps the models fill in. A begin of drag
 * records the rest position and prepares arrows, each drag updates CtrlDir and then runs
 * AfterDrag, Update turns the arrows while CtrlDir is not zero, and the end of a drag either
 * cancels or calls Release before Reset. Possession of the ball, asked through IsDaiQiu, chooses
 * between shot and tackle. Release depends on values that Reset clears, so their order matters.
 */
#include "framesync/controls/SyncShootPad.h"

#include <algorithm>
#include <memory>

#include <spdlog/spdlog.h>

#include "framesync/FrameSyncBall.h"
#include "framesync/controls/SyncJoystick.h"
#include "framesync/controls/ViewAngle.h"
#include "framework/util/Util.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"

namespace FrameSync {
namespace {

bool In(RoleState s, std::initializer_list<RoleState> states) {
  return std::find(states.begin(), states.end(), s) != states.end();
}

RoleState StateOf(const LeadCtrl& hero) {
  // None stands for a hero without a machine; it matches neither state list below, so the arrows
  // are not hidden on its account.
  return hero.m_fsm != nullptr ? hero.m_fsm->CurrRoleStateEnum() : RoleState::None;
}

// The machine refuses when there is none.
bool Refuses(const LeadCtrl& hero, bool (SyncRoleFSMMgr::*check)() const noexcept) {
  // The null test has to come first, since the check is called through the machine.
  return hero.m_fsm == nullptr || (*hero.m_fsm.*check)();
}

void CallWithVector(const char* func, engine::Vector3 v) {
  // The script receives a shared heap copy, not the address of the parameter, which ends with this
  // call.
  const ::lua::LuaValue arg{::lua::NativeObject::Share(std::make_shared<engine::Vector3>(v))};
  (void)Corvane::Util::CallMethod("PVPRoleManager", func, std::span(&arg, 1));
}

}  // namespace

void SyncShootPad::Show(const engine::Ref<AimArrow>& arrow, bool show) {
  if (AimArrow* a = arrow.Get()) a->SetUIShow(show);
}

void SyncShootPad::OnStart() {
  m_MaxRadius = 200.0f;
  m_MaxWorldRadius = 2.0f;
  m_RectTran = dynamic_cast<ui::RectTransform*>(GetGameObject()->GetTransform());
  // The press detector is looked up on the pad's own object; CancelPress copes with a pad that has
  // none.
  m_CurFightLongTouch = GetComponent<FightLongTouch>();
}

void SyncShootPad::CancelPress() const {
  if (FightLongTouch* press = m_CurFightLongTouch.Get()) press->Cancel();
}

// Maps the pull beyond the dead zone to 0..1. With m_ClampDis 20 and m_MaxRadius 200, a distance
// of 110 gives 90 / 180 = 0.5, and anything from 200 up gives 1.
float SyncShootPad::Progress() const noexcept {
  const float d = KnobDistance();
  if (d <= m_ClampDis) return 0.0f;
  return std::min((d - m_ClampDis) / (m_MaxRadius - m_ClampDis), 1.0f);
}

void SyncShootPad::OnBeginDrag(ui::PointerEventData& /*data*/) {
  // The press is cancelled before Enable is looked at, so a drag on a disabled pad does not report
  // as a press either.
  CancelPress();
  // This hook also runs on a disabled pad, unlike PrepareArrows below.
  BeginDragAlways();
  if (!Enable) return;
  m_IsEnable = false;
  if (ui::RectTransform* knob = m_RectTran.Get()) knob->SetAnchoredPosition({0.0f, 0.0f});
  // The rest position is taken after the knob is centred; FollowThumb measures the drag from it
  // and ResetKnob returns to it.
  m_Original = GetGameObject()->GetTransform()->Position();
  PrepareArrows();
}

void SyncShootPad::OnDrag(ui::PointerEventData& data) {
  CancelPress();
  if (!Enable) return;
  const auto angle = CameraViewAngle();
  if (!angle) {
    spdlog::error("{}", angle.Error());
    return;
  }
  FollowThumb(data, angle.Value());
  AfterDrag();
}

void SyncShootPad::OnEndDrag(ui::PointerEventData& /*data*/) {
  CancelPress();
  m_IsEnable = true;
  if (!Enable) return;
  // The aiming flag drops for a cancelled pull as well as for a shot, and before Release runs.
  if (MatchHub* hub = Hub()) hub->SetInShoot(false);
  // The knob's distance decides here, so the knob must not be reset earlier. A pull within
  // m_ClampDis cancels.
  if (KnobDistance() <= m_ClampDis) {
    spdlog::info("{}", CancelLog());
  } else {
    LeadCtrl* hero = LocalHero();
    if (hero == nullptr) return;  // the knob stays where it was
    Release(*hero);
  }
  Reset();
}

void SyncShootPad::Update() {
  // A zero CtrlDir means idle, so arrows keep their last angle and the models' TurnArrows can rely
  // on a non-zero aim.
  if (CtrlDir != engine::Vector3::Zero()) TurnArrows();
}

void SyncShootPad::Reset() {
  ResetKnob();
  Show(m_CurrArrow, false);
  Show(m_CurrTackleArrow, false);
}

// --- SyncJoystick_ShootBall ---

void SyncJoystick_ShootBall::PrepareArrows() {
  LeadCtrl* hero = LocalHero();
  if (hero == nullptr) return;
  if (IsDaiQiu()) {
    Show(hero->m_TackleArrow, false);
    m_CurrArrow = hero->m_ArrowFill;
  } else {
    Show(hero->m_ArrowFill, false);
    m_CurrTackleArrow = hero->m_TackleArrow;
  }
  // Picks the arrow that the matching branch above has just stored, and starts it at zero height.
  if (AimArrow* shown = (IsDaiQiu() ? m_CurrArrow : m_CurrTackleArrow).Get()) {
    shown->SetUIShow(true);
    shown->SetHeight(0.0f);
  }
}

void SyncJoystick_ShootBall::AfterDrag() {
  LeadCtrl* hero = LocalHero();
  if (hero == nullptr) return;
  // Possession is asked again on every drag step, so the arrow switches kind if the ball changes
  // hands in mid-drag.
  if (IsDaiQiu()) {
    Show(hero->m_TackleArrow, false);
    UpdateShotArrow(*hero);
  } else {
    Show(hero->m_ArrowFill, false);
    UpdateTackleArrow(*hero);
  }
}

void SyncJoystick_ShootBall::UpdateShotArrow(LeadCtrl& hero) {
  AimArrow* arrow = hero.m_ArrowFill.Get();
  if (arrow == nullptr) return;
  if (In(StateOf(hero), {RoleState::SlowShoot, RoleState::Shoot})) {
    arrow->SetUIShow(false);
    return;
  }
  const float p = Progress();
  arrow->SetHeight(p);
  MatchHub* hub = Hub();
  // Inside the dead zone, without a hub or during a pass, the arrow hides and the hub's aiming
  // flag is left as it was.
  if (p <= 0.0f || hub == nullptr || hub->IsInPassBall()) {
    arrow->SetUIShow(false);
    return;
  }
  // If the hero's arrow is no longer the one stored, the old one is hidden before it is replaced,
  // or it would stay on screen.
  if (m_CurrArrow.Get() != arrow) Show(m_CurrArrow, false);
  m_CurrArrow = arrow;
  // A pull of 0.6 with m_CurTiLi at 0.2 is too weak, while a pull of 0.4 passes at any level. The
  // arrow and the aiming flag follow the same answer.
  const bool tooWeak = p >= 0.5f && m_CurTiLi < 0.25f;
  arrow->SetUIShow(!tooWeak);
  hub->SetInShoot(!tooWeak);
}

void SyncJoystick_ShootBall::UpdateTackleArrow(LeadCtrl& hero) {
  AimArrow* arrow = hero.m_TackleArrow.Get();
  if (arrow == nullptr) return;
  if (In(StateOf(hero), {RoleState::ChanQiu, RoleState::ChanQiuUp, RoleState::ChanQiuStalled})) arrow->SetUIShow(false);
  const float p = Progress();
  arrow->SetHeight(p);
  if (p > 0.0f) {
    m_CurrTackleArrow = arrow;
    // Unlike the shot arrow, the tackle arrow needs the 0.25 level at any pull.
    arrow->SetUIShow(m_CurTiLi >= 0.25f);
  } else {
    arrow->SetUIShow(false);
  }
}

void SyncJoystick_ShootBall::TurnArrows() {
  if (IsDaiQiu()) {
    if (AimArrow* arrow = m_CurrArrow.Get()) {
      // Release shoots along TotalDir, so the aim is stored here as the arrow turns and the two
      // match.
      TotalDir = CtrlDir;
      arrow->SetRotateNoLerp(CtrlDir);
    }
  } else if (AimArrow* arrow = m_CurrTackleArrow.Get()) {
    arrow->SetRotateNoLerp(CtrlDir);
  }
}

void SyncJoystick_ShootBall::Release(LeadCtrl& hero) {
  MatchHub* hub = Hub();
  if (!IsDaiQiu() || Refuses(hero, &SyncRoleFSMMgr::IsNotCanChangeShoot) || hub->IsInPassBall()) return;
  if (FrameSyncBall* ball = hub->footBall()) {
    // The shot carries full charge whatever the pull; Progress only shapes the arrow and the
    // aiming flag.
    ball->SetProcress(1.0f);
    ball->SetShootDir(TotalDir.Normalized());
  }
  // The same script function receives the hero from LongTouch and the number 2 from here, so a
  // change to its argument concerns both callers.
  const ::lua::LuaValue two{2};
  (void)Corvane::Util::CallMethod("PVPRoleManager", "ShootPhysicalPowerCheck", std::span(&two, 1));
}

// --- models 3 and 4 ---

void SyncTackleAimPad::PrepareArrows() {
  LeadCtrl* hero = LocalHero();
  if (hero == nullptr) return;
  if (AimArrow* arrow = hero->m_TackleArrow.Get()) {
    m_CurrTackleArrow = arrow;
    arrow->SetUIShow(true);
  }
  // The line is only stored here, so that Reset can switch it off later.
  if (AimLine* line = hero->m_PassLine.Get()) m_UICanvas_Pass_Role = line;
}

void SyncTackleAimPad::AfterDrag() {
  LeadCtrl* hero = LocalHero();
  engine::BoxCollider* area = hero != nullptr ? hero->m_shootBallCheckAreaBoxCollider.Get() : nullptr;
  engine::Transform* parent = area != nullptr ? area->GetGameObject()->GetTransform()->Parent() : nullptr;
  // The collider's parent is turned, so the check area swings around that parent with the aim. A
  // zero aim is skipped because it gives no direction to look along.
  if (parent != nullptr && CtrlDir != engine::Vector3::Zero()) parent->SetRotation(engine::Quaternion::LookRotation(CtrlDir));
}

void SyncTackleAimPad::TurnArrows() {
  if (AimArrow* arrow = m_CurrTackleArrow.Get()) arrow->SetRotateNoLerp(CtrlDir);
}

void SyncTackleAimPad::Reset() {
  SyncShootPad::Reset();
  if (AimLine* line = m_UICanvas_Pass_Role.Get()) line->ChangeState(false, nullptr);
}

void SyncJoystickShootBallModle3::Release(LeadCtrl& hero) {
  if (!IsDaiQiu() || Refuses(hero, &SyncRoleFSMMgr::IsNotCanChangeShoot)) return;
  // The raw aim is passed on with its length, and must be read before Reset zeroes it.
  CallWithVector("ShootBallModel3", CtrlDir);
}

void SyncJoystickShootBallModle4::OnStart() {
  SyncTackleAimPad::OnStart();
  inDrag = false;
}

float SyncJoystickShootBallModle4::GetProcress() const noexcept {
  const float d = KnobDistance();
  // Returns the distance itself in canvas units, not the 0..1 share that Progress gives.
  return d <= m_ClampDis ? 0.0f : d;
}

float SyncJoystickShootBallModle4::GetDragTime() const noexcept { return engine::Time::ElapsedTime() - startDragTime; }

void SyncJoystickShootBallModle4::Update() {
  SyncTackleAimPad::Update();
  // Outside a drag the knob is pinned upright at its rest every frame, overriding whatever else
  // moved or turned it; inDrag suspends this.
  if (inDrag) return;
  if (ui::RectTransform* knob = m_RectTran.Get()) {
    knob->SetAnchoredPosition({0.0f, 0.0f});
    knob->SetRotation(engine::Quaternion::Identity());
  }
}

void SyncJoystickShootBallModle4::BeginDragAlways() { inDrag = true; }

void SyncJoystickShootBallModle4::PrepareArrows() {
  // The drag clock starts only on an enabled pad, because the base skips this step otherwise.
  startDragTime = engine::Time::ElapsedTime();
  SyncTackleAimPad::PrepareArrows();
  // Role checking is switched on for the length of the drag; Reset switches it off again.
  if (LeadCtrl* hero = LocalHero()) hero->SetCheckRoleEnable(true);
}

void SyncJoystickShootBallModle4::Release(LeadCtrl& hero) {
  // The reverse of model 3: this pad acts only while the ball is not held.
  if (IsDaiQiu() || Refuses(hero, &SyncRoleFSMMgr::IsNotCanChanQiu)) return;
  // Height is dropped and the length removed, so (3, 0, 4) becomes (0.6, 0, 0.8); the script then
  // gets the rotation's Euler angles, not the direction.
  const engine::Vector3 flat = engine::Vector3{CtrlDir.x, 0.0f, CtrlDir.z}.Normalized();
  CallWithVector("InterceptionFootBallCheck", engine::Quaternion::LookRotation(flat).EulerAngles());
}

void SyncJoystickShootBallModle4::Reset() {
  SyncTackleAimPad::Reset();
  if (LeadCtrl* hero = LocalHero()) hero->SetCheckRoleEnable(false);
  // Cleared last, which lets Update pin the knob again from its next run.
  inDrag = false;
}

}  // namespace FrameSync
