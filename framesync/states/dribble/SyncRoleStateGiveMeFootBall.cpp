/*
 * Plays the call for the ball on a second animator layer while the hero runs, walks or stands, and
 * picks the next state from the ball, the clip and the stick. The base class holds the shared
 * entry, movement, trap and clip tests. The three step methods differ in the order they apply
 * them: the run checks for a released stick before the trap, the other two try the trap first.
 */
#include "framesync/states/dribble/SyncRoleStateGiveMeFootBall.h"

#include <spdlog/spdlog.h>

#include "framesync/roles/CtrlBase.h"

namespace FrameSync {
namespace {

constexpr const char* kCallState = "GiveMeFootBall";
constexpr int kCallLayer = 1;

}  // namespace

void SyncRoleStateGiveMeFootBallBase::OnEnter() {
  SetBool(roleState, true);
  const CtrlBase* ctrl = Ctrl();
  if (engine::Animator* anim = ctrl != nullptr ? ctrl->m_anim.Get() : nullptr) anim->Play(kCallState, kCallLayer);
}

void SyncRoleStateGiveMeFootBallBase::MoveAlong(engine::Vector3 d, float speed, float rotate) const {
  // Normalizing keeps the stick's tilt out of the speed: a stick of (0.3, 0, 0.4) at 5 units/s and
  // a 0.02 s step moves the hero by (0.06, 0, 0.08), 0.1 units in all.
  MoveBy(d.Normalized() * (PhysicsStep() * speed));
  TurnToward(d, PhysicsStep() * rotate);
}

// A true result means the state change has been asked for, so the callers return at once and do
// not ask for a second one.
bool SyncRoleStateGiveMeFootBallBase::TrapWhenLow() const {
  if (!BallInReach() || !BallLowEnough(true)) return false;
  Change(RoleState::TingQiuRun);
  return true;
}

// The null result keeps callers from taking another clip's time for the end of the call. The next
// read of the animator state overwrites what the pointer shows.
const engine::AnimatorStateInfo* SyncRoleStateGiveMeFootBallBase::CallClip() {
  const engine::AnimatorStateInfo& info = ReadAnimatorState(kCallLayer);
  return info.IsName(kCallState) ? &info : nullptr;
}

void SyncRoleStateGiveMeFootBallRun::OnStay() {
  if (!Drives()) return;
  const engine::Vector3 d = JoyDir();
  MoveAlong(d, ConfigRoleAttr("FastRunSpeed"), ConfigRoleAttr("FastRunRotate"));
  if (d == engine::Vector3{}) {
    Change(RoleState::ZhanLiYuBeiQiangQiu);
    return;
  }
  if (TrapWhenLow()) return;
  if (const auto* call = CallClip(); call != nullptr && call->normalizedTime >= 1.0f)
    Change(RoleState::AnyDirForwardFastMove);
}

void SyncRoleStateGiveMeFootBallWalk::OnStay() {
  if (!Drives()) return;
  const engine::Vector3 d = JoyDir();
  MoveAlong(d, ConfigRoleAttr("DaiQiuSpeed"), ConfigRoleAttr("DaiQiuRotate"));
  if (TrapWhenLow()) return;
  const auto* call = CallClip();
  if (call == nullptr) return;
  // A finished call wins over a released stick: the stand is chosen only while the clip still
  // plays.
  if (call->normalizedTime >= 1.0f) {
    ReturnToPlay();
  } else if (d == engine::Vector3{}) {
    Change(RoleState::GiveMeFootBallStand);
  }
}

void SyncRoleStateGiveMeFootBallStand::OnStay() {
  // The trap comes before the clip tests, so a ball in reach is taken even when the call's clip is
  // not the one playing.
  if (!Drives() || TrapWhenLow()) return;
  const auto* call = CallClip();
  if (call == nullptr) return;
  spdlog::error("{}", call->normalizedTime);
  if (call->normalizedTime >= 1.0f) {
    ReturnToPlay();
  } else if (JoyDir() != engine::Vector3{}) {
    Change(RoleState::GiveMeFootBallWalk);
  }
}

}  // namespace FrameSync
