/*
 * Drives one trap as a small state machine stepped by OnStay, which acts only for the local hero.
 * A step checks the wall first, then a pending wait for a high ball, then a pick, and only after
 * those does it run. PickFootBall is reached directly from OnStay or through the delayed routine,
 * and its result steers later steps through inPickFootball and waitFootBallDown. OnEnter resets
 * those two flags.
 */
#include "framesync/states/trap/SyncRoleStateFancyTingQiu.h"

#include "framesync/roles/SyncCtrl.h"
#include "framesync/states/SyncRoleStateMaker.h"

namespace FrameSync {
namespace {

using Custom::Tools::Coroutine::CoroutineManager;
constexpr float kPickDelay = 0.15f;

void SwitchSpeedLines(const SyncCtrl* remote, bool on) {
  if (Presentation::EffectBase* effect = remote != nullptr ? remote->m_CurEffect.Get() : nullptr)
    effect->ChangeEmissionEnable(on);
}

}  // namespace

template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateFancyTingQiu>(SyncRoleFSMMgr*);

void SyncRoleStateFancyTingQiu::OnEnter() {
  inPickFootball = false;
  waitFootBallDown = false;
  SetBool(RoleState::FancyTingQiu, true);
  lc = FindLeadCtrl();
  if (lc.Get() != nullptr) SetJoystickEnable(false);
  SwitchSpeedLines(FindSyncCtrl(), true);
}

void SyncRoleStateFancyTingQiu::OnStay() {
  MatchHub* hub = Hub();
  const auto* role = hub != nullptr ? dynamic_cast<const LeadCtrl*>(hub->LocalRole()) : nullptr;
  if (lc.Get() == nullptr || role == nullptr) return;
  if (role->hitWall) {
    hub->SetIsInSpeedTest(false);
    Change(RoleState::ZhanLiYuBeiQiangQiu);
    return;
  }
  if (waitFootBallDown) {
    WaitFootBallDown();
    return;
  }
  const bool near = physfix::PhysFixed::FromFloat(GroundToBall().Magnitude()) <= hub->GetBallDis();
  // Until the hero has had to run, only a near ball starts a pick, and that pick is delayed.
  // Afterwards a pick is tried whether or not the ball is near, and BallInReach decides.
  if (hub->IsCanPickBall() && !inPickFootball) {
    if (!canPickFootball) {
      if (near) {
        inPickFootball = true;
        ClearWaitCoroutine();
        waitCoroutine = CoroutineManager::Instance().Start(WaitFootBallGoing(kPickDelay));
        return;
      }
    } else {
      inPickFootball = true;
      ClearWaitCoroutine();
      // A pick that changed the state ends the step, so the hero is not also moved by a state it
      // has left.
      const RoleState before = CurrRoleFSMMgr->CurrRoleStateEnum();
      PickFootBall();
      if (CurrRoleFSMMgr->CurrRoleStateEnum() != before) return;
    }
  }
  if (near) return;
  canPickFootball = true;
  ClearWaitCoroutine();
  const engine::Vector3 d = GroundToBall().Normalized();
  MoveBy(d * (PhysicsStep() * ScriptRoleAttr("FastDaiQiuSpeed")));
  TurnToward(d, PhysicsStep() * ScriptRoleAttr("FastDaiQiuRotate"));
}

void SyncRoleStateFancyTingQiu::OnExit() {
  ClearWaitCoroutine();
  SetBool(RoleState::FancyTingQiu, false);
  // Either bool may be the one still on, depending on whether the hero was waiting for a high
  // ball, so both go off.
  SetBool(RoleState::ZhanLiYuBeiQiangQiu, false);
  if (lc.Get() != nullptr) SetJoystickEnable(true);
  SwitchSpeedLines(FindSyncCtrl(), false);
}

void SyncRoleStateFancyTingQiu::PickFootBall() {
  if (BallInReach()) {
    if (BallLowEnough()) {
      Change(RoleState::TingQiuRun);
    } else {
      waitFootBallDown = true;
      SetBool(RoleState::FancyTingQiu, false);
      SetBool(RoleState::ZhanLiYuBeiQiangQiu, true);
    }
    return;
  }
  // Out of reach: clearing the flag lets a later step try the pick again.
  inPickFootball = false;
}

void SyncRoleStateFancyTingQiu::WaitFootBallDown() {
  const MatchHub* hub = Hub();
  if (hub != nullptr && hub->IsCanPickBall() && BallLowEnough()) Change(RoleState::TingQiuRun);
}

void SyncRoleStateFancyTingQiu::ClearWaitCoroutine() noexcept {
  if (waitCoroutine == nullptr) return;
  waitCoroutine->Stop();
  waitCoroutine.reset();
}

Custom::Tools::Coroutine::Enumerator SyncRoleStateFancyTingQiu::WaitFootBallGoing(float waitTime) {
  co_yield Custom::Tools::Coroutine::WaitForSeconds(waitTime);
  PickFootBall();
  waitCoroutine.reset();
}

}  // namespace FrameSync
