/*
 * Runs four dribble states, each switching an animator bool on at entry and off at exit. The first
 * three do their work at entry and exit, while the sprint also moves the hero and picks the next
 * state step by step. The LeadCtrl found at entry is kept in lc and decides whether the local
 * hero's part runs; the sprint's effect hangs on a SyncCtrl instead.
 */
#include "framesync/states/dribble/SyncRoleStateDaiQiu.h"

#include "framesync/roles/SyncCtrl.h"
#include "framesync/states/SyncRoleStateMaker.h"

namespace FrameSync {

template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateXiaoSuiBuDaiQiu>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateBenPaoDaiQiu>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateBenPaoDaiQiu2>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateBenPaoDaiQiuRun>(SyncRoleFSMMgr*);

void SyncRoleStateXiaoSuiBuDaiQiu::OnEnter() {
  toStop = false;
  toBenPaoDaiQiu = false;
  SetBool(RoleState::XiaoSuiBuDaiQiu, true);
  lc = FindLeadCtrl();
  BallDribbles(true);
}

void SyncRoleStateXiaoSuiBuDaiQiu::OnExit() {
  SetBool(RoleState::XiaoSuiBuDaiQiu, false);
  BallDribbles(false);
}

void SyncRoleStateBenPaoDaiQiu::OnEnter() {
  SetBool(RoleState::BenPaoDaiQiu, true);
  lc = FindLeadCtrl();
  // The time stamp, the end frame and the joystick lock are set for the local hero alone; OnExit
  // makes the same test before it undoes the lock.
  if (lc.Get() == nullptr) return;
  shootBallTime = GameTime();
  // The end is an absolute net frame: a start at frame 100 with a clip of 30 net frames ends at
  // 130.
  endActionNetFrame = CurrRoleFSMMgr->GetStartStateNetFrame(RoleState::BenPaoDaiQiu) +
                      GetEndAnimationNetFrameNumber(RoleStateName(RoleState::BenPaoDaiQiu));
  toShootBall = false;
  toBenPaoDaiQiu2 = false;
  SetJoystickEnable(false);
}

void SyncRoleStateBenPaoDaiQiu::OnExit() {
  SetBool(RoleState::BenPaoDaiQiu, false);
  if (lc.Get() == nullptr) return;
  SetAnimatorSpeed(1.0f);
  SetJoystickEnable(true);
}

void SyncRoleStateBenPaoDaiQiu2::OnEnter() {
  SetBool(RoleState::BenPaoDaiQiu2, true);
  lc = FindLeadCtrl();
  if (lc.Get() == nullptr) return;
  pickFootBallTime = GameTime();
  toBenPaoDaiQiu = false;
}

// Does nothing without a SyncCtrl or a run effect, so entry and exit call it without first testing
// which kind of hero this is.
void SyncRoleStateBenPaoDaiQiuRun::SwitchRemoteEffect(bool on) const {
  if (const SyncCtrl* remote = FindSyncCtrl())
    if (Presentation::EffectBase* effect = remote->RunEffect()) effect->ChangeEmissionEnable(on);
}

void SyncRoleStateBenPaoDaiQiuRun::OnEnter() {
  // The sprint borrows the run's bool, so OnStay must look for the clip under that same name and
  // not under BenPaoDaiQiuRun.
  SetBool(RoleState::AnyDirForwardFastMove, true);
  lc = FindLeadCtrl();
  if (lc.Get() != nullptr) {
    m_Count = 1.0f;
    BallDribbles(true);
  }
  SwitchRemoteEffect(true);
}

void SyncRoleStateBenPaoDaiQiuRun::OnStay() {
  LeadCtrl* lead = lc.Get();
  if (lead == nullptr) return;
  joyDir = JoyDir();
  // A released stick ends the sprint, yet this step still moves and turns the hero, and the clip's
  // end may follow in the same step.
  if (joyDir == engine::Vector3{}) {
    Change(RoleState::ZhanLiYuBeiQiangQiu);
    FieldOfViewOut();
    lead->LuoDiEffect();
  }
  // The hero moves along its own forward while the stick merely steers, so a sharp change of stick
  // gives a curve. At 6 units/s and a step of 0.02 s it moves 0.12 units.
  MoveBy(Self()->Forward() * (PhysicsStep() * ScriptRoleAttr("FastRunSpeed")));
  TurnToward(joyDir, PhysicsStep() * ScriptRoleAttr("FastRunRotate"));
  if (ClipReached(RoleStateName(RoleState::AnyDirForwardFastMove), m_Count)) {
    // XiaoSuiBuDaiQiu turns this pose on again at its entry and off at its exit.
    BallDribbles(true);
    Change(RoleState::XiaoSuiBuDaiQiu);
    FieldOfViewOut();
    lead->LuoDiEffect();
  }
}

void SyncRoleStateBenPaoDaiQiuRun::OnExit() {
  SetBool(RoleState::AnyDirForwardFastMove, false);
  SwitchRemoteEffect(false);
}

}  // namespace FrameSync
