/*
 * Plays three fancy moves through one animator state whose clip is swapped at run time. Entry sets
 * the clip and then the bool; exit clears leftover commands and the bool. The first move steers
 * the hero on the stick, while the other two lock the stick and let commands posted by the clip
 * time the ball's release and kick. Both flicks share their entry, which fixes the kick direction,
 * but each has its own exit to give back the stick and the colliders.
 */
#include "framesync/states/movement/SyncRoleStateTestFancy.h"

#include "framesync/roles/SyncCtrl.h"
#include "framesync/states/SyncRoleStateMaker.h"
#include "platform/engine/physics/Rigidbody.h"

namespace FrameSync {
namespace {

using ClipOverrides = Presentation::DyncmalAnimationClipAssetManager;
// All three moves share this state name, so it tells that a fancy clip is playing but not which
// one.
constexpr const char* kFancyState = "FancyFootBall";

}  // namespace

template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateTestFancy01>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateTestFancy02>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateTestFancy03>(SyncRoleFSMMgr*);

ClipOverrides* SyncRoleStateFancyBase::Clips() const {
  const CtrlBase* ctrl = Ctrl();
  return ctrl != nullptr ? ctrl->dyncmalAnimationClipAssetManager.Get() : nullptr;
}

// A command is used up by the take, so its branch runs once per posting. The callers chain the
// takes with else-if, which leaves a second waiting command for the next step.
bool SyncRoleStateFancyBase::TakeCommand(const char* command) const {
  ClipOverrides* clips = Clips();
  return clips != nullptr && clips->GetCommand(command);
}

void SyncRoleStateFancyBase::PlayFancyClip(const char* clip) const {
  // The clip is replaced before the bool goes on, so the state does not start on the clip of an
  // earlier move.
  if (ClipOverrides* clips = Clips()) clips->SetAnimationClipInRuntime(kFancyState, clip, ClipOverrides::Types::Role);
  SetBool(currentRoleState, true);
}

void SyncRoleStateFancyBase::EndFancyClip() const {
  // A command still waiting when the move ends would otherwise be there for the next fancy move to
  // take.
  if (ClipOverrides* clips = Clips()) clips->ClearCommand();
  SetBool(currentRoleState, false);
}

void SyncRoleStateFancyBase::LetBallGo() {
  SendPlayerInstruction(401);
  SendPlayerInstruction(304);
  if (MatchHub* hub = Hub()) {
    // The local hub's flags change right away, without waiting for an answer to the two
    // instructions.
    hub->SetIsDaiQiu(false);
    hub->SetIsCanPickBall(true);
  }
}

void SyncRoleStateFancyBase::Flick(engine::Vector3 dir, engine::Vector3 force) {
  const FrameSyncBall* ball = Ball();
  engine::Rigidbody* body = ball != nullptr ? ball->GetRigidBody() : nullptr;
  if (body == nullptr) return;
  // The spin axis lies on the ground at right angles to dir, so the ball rolls the way it is
  // kicked: dir (0, 0, 1) gives (100, 0, 0), and dir (1, 0, 0) gives (0, 0, -100).
  body->SetAngularVelocity({dir.z * 100.0f, 0.0f, dir.x * -100.0f});
  body->AddForce(force);
}

void SyncRoleStateTestFancy01::OnEnter() {
  lc = FindLeadCtrl();
  if (lc.Get() != nullptr) {
    m_Count = 1.0f;
    if (ClipOverrides* clips = Clips()) {
      clips->SetAnimationClipInRuntime(kFancyState, "Football_Fancy_01_0", ClipOverrides::Types::Football);
      // The ball's second clip goes to a state of its own, "FancyFootBall2".
      clips->SetAnimationClipInRuntime(std::string(kFancyState) + "2", "Football_Fancy_01_1", ClipOverrides::Types::Football);
    }
    if (FrameSyncBall* ball = Ball()) {
      ball->ChangeFancyFootBall(0, true);
      ball->ChangeFancyFootBall(2, true);
    }
  } else if (const SyncCtrl* remote = FindSyncCtrl()) {
    if (Presentation::EffectBase* effect = remote->RunEffect()) effect->ChangeEmissionEnable(true);
  }
  // This stands outside the branches because local and remote heroes both play the body clip.
  PlayFancyClip("Fancy_01");
}

void SyncRoleStateTestFancy01::OnStay() {
  if (!Drives()) return;
  joyDir = JoyDir();
  // The released stick stops the move, yet this step still runs and turns the hero once, and may
  // reach the clip's end as well: the hero then passes through the stand into the dribble.
  if (joyDir == engine::Vector3{}) {
    BallDribbles(false);
    Change(RoleState::ZhanLiYuBeiQiangQiu);
    FieldOfViewOut();
  }
  engine::Transform* self = Self();
  MoveBy(self->Forward() * (PhysicsStep() * ScriptRoleAttr("FastRunSpeed")));
  TurnToward(joyDir, PhysicsStep() * ScriptRoleAttr("FastRunRotate"));
  if (ClipReached(kFancyState, m_Count)) {
    BallDribbles(true);
    Change(RoleState::XiaoSuiBuDaiQiu);
    FieldOfViewOut();
  }
}

void SyncRoleStateTestFancy01::OnExit() {
  if (lc.Get() != nullptr) {
    // The pose goes off here whichever way the move ends, so XiaoSuiBuDaiQiu has to turn it on
    // again at its own entry.
    BallDribbles(false);
  } else if (const SyncCtrl* remote = FindSyncCtrl()) {
    if (Presentation::EffectBase* effect = remote->RunEffect()) effect->ChangeEmissionEnable(false);
  }
  EndFancyClip();
}

void SyncRoleStateFancyFlick::OnEnter() {
  lc = FindLeadCtrl();
  // The stick stays off for the whole flick; a class derived from this one must turn it on again
  // in its OnExit.
  if (lc.Get() != nullptr) SetJoystickEnable(false);
  PlayFancyClip(clip_);
  // The direction is fixed at entry, so turning the hero during the clip does not bend the kick.
  if (const engine::Transform* self = Self()) footballJumpDir = self->Forward();
}

void SyncRoleStateTestFancy02::OnStay() {
  // Reading the animator state also fills CurrRoleAnimatorStateInfo, which the next test uses. The
  // name check keeps the time of another state, such as the one being left, from ending the move.
  if (!Drives() || !ReadAnimatorState().IsName(kFancyState)) return;
  CtrlBase* ctrl = Ctrl();
  // The clip's end is tested before the commands, so one that is still waiting by then is dropped
  // by EndFancyClip.
  if (CurrRoleAnimatorStateInfo.normalizedTime >= 1.0f) {
    Change(RoleState::FancyTingQiu);
  } else if (TakeCommand("TestFancy02_0")) {
    // The ball leaves the foot on this first command and is kicked on the second, so the push does
    // not act on a ball still tied to the hero.
    ctrl->SetFootParent(false);
    BallDribbles(false);
    LetBallGo();
  } else if (TakeCommand("TestFancy02_1")) {
    ctrl->SetBodyBoxCollider(false);
    const engine::Vector3 up = ctrl->GetGameObject()->GetTransform()->Up();
    // An upright hero facing (0, 0, 1) kicks with (0, 475, 400), about 50 degrees above the
    // ground.
    Flick(footballJumpDir, footballJumpDir * 400.0f + up * 475.0f);
  }
}

void SyncRoleStateTestFancy02::OnExit() {
  if (CtrlBase* ctrl = lc.Get() != nullptr ? Ctrl() : nullptr) {
    // The body collider is turned on again even if the second command was not taken.
    ctrl->SetBodyBoxCollider(true);
    ctrl->SetFootBoxCollider(false);
    SetJoystickEnable(true);
  }
  EndFancyClip();
}

void SyncRoleStateTestFancy03::OnStay() {
  CtrlBase* ctrl = Ctrl();
  // The guard asks for a controller with m_char and not for a LeadCtrl, so lead can still be null
  // below and is tested before each use.
  if (ctrl == nullptr || ctrl->m_char.Get() == nullptr || !ReadAnimatorState().IsName(kFancyState)) return;
  LeadCtrl* lead = lc.Get();
  if (CurrRoleAnimatorStateInfo.normalizedTime >= 1.0f) {
    Change(RoleState::FancyTingQiu);
  } else if (TakeCommand("TestFancy03_0")) {
    ctrl->SetFootParent(false);
  } else if (TakeCommand("TestFancy03_1")) {
    if (lead != nullptr) lead->SetFootParentNoIdentity(true);
  } else if (TakeCommand("TestFancy03_2")) {
    ctrl->SetBigLegBoxCollider(false);
    // The hold set by the second command is dropped before the ball is released and pushed.
    if (lead != nullptr) lead->SetFootParentNoIdentity(false);
    LetBallGo();
    // This kick has no added upward part: facing (0, 0, 1) it is (0, 0, 500).
    Flick(footballJumpDir, footballJumpDir * 500.0f);
  }
}

void SyncRoleStateTestFancy03::OnExit() {
  if (CtrlBase* ctrl = lc.Get() != nullptr ? Ctrl() : nullptr) {
    ctrl->SetBigLegBoxCollider(true);
    // Repeats the first command's release for a move that ends before that command is taken.
    ctrl->SetFootParent(false);
    SetJoystickEnable(true);
  }
  EndFancyClip();
}

}  // namespace FrameSync
