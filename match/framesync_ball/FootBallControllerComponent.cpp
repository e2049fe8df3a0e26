/*
 * Turns kicks, passes, brakes and foot attachment into writes on the ball's two bodies. Start
 * fetches or creates the engine Rigidbody and records the parent used on release, while
 * m_syncRigBd is not looked up here and must be assigned from outside. Pushes meet in PushSync and
 * velocity edits of the deterministic body in RewriteSyncBody; FrameShoot and FramePass first
 * clear the linear velocity, then push. Update and FixedUpdate keep the motion and ground readings
 * that the getters return. The camera close-up is a pair of calls joined by a coroutine.
 */
#include "match/framesync_ball/FootBallControllerComponent.h"

#include <spdlog/spdlog.h>

#include "framesync/math/FixedNumber.h"
#include "framesync/roles/CtrlBase.h"
#include "framework/sound/AudioController.h"
#include "framework/util/Util.h"
#include "match/framesync_ball/CourtBallPlacement.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/Physics.h"
#include "platform/physfix/scene/PhysEngineConversions.h"
#include "presentation/cameras/CameraSmoothFollow.h"

namespace Match {
namespace {

using FrameSync::RoleState;

// Indexed by the enum's numeric value, so the order here must follow BallProcrastination; the
// strings are also the tails of the effect object names that FindBallEffect looks up.
constexpr std::array kProcrastinationNames{"PuTongTuoWei", "LiLiangTuoWei", "JingZhunTuoWei", "Dimiantuowei"};

const FrameSync::CtrlBase* LocalRole() {
  const FrameSync::MatchHub* hub = FrameSync::MatchHub::Instance();
  return hub != nullptr ? hub->LocalRole() : nullptr;
}

// A non-null role proves that the hub exists, which is why Instance() is dereferenced here without
// a second check.
float LocalHeroAttribute(std::string_view name) {
  const FrameSync::CtrlBase* role = LocalRole();
  return role != nullptr ? FrameSync::MatchHub::Instance()->HeroAttribute(role->m_SelectRoleId, name) : 0.0f;
}

// The script function gets one argument, true, and its result is dropped, so a failed call has no
// effect on the caller.
void ShowPanel(const char* module, const char* func) {
  const ::lua::LuaValue on{true};
  (void)Corvane::Util::CallMethod(module, func, std::span(&on, 1));
}

// The ball is held as a Ref by value and resolved again after the wait, because it may be gone by
// the time the seconds have passed.
engine::Routine CameraBackAfter(engine::Ref<FootBallControllerComponent> ball, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (FootBallControllerComponent* b = ball.Get()) b->SetCameraTargetOriginal();
}

void PlayAudio(const char* item) {
  if (Corvane::AudioController* audio = Corvane::AudioController::Instance()) audio->Play(item);
}

}  // namespace

// The cast to an unsigned index turns a negative value into a huge one, so the single bound check
// rejects both ends; such a kind yields an empty view.
std::string_view BallProcrastinationName(BallProcrastination kind) noexcept {
  const auto i = static_cast<std::size_t>(kind);
  return i < kProcrastinationNames.size() ? kProcrastinationNames[i] : std::string_view{};
}

float FootBallControllerComponent::Strength() const { return LocalHeroAttribute("ShootPower"); }

FrameSync::ShootBallForce FootBallControllerComponent::passBallForce() const {
  const FrameSync::MatchHub* hub = FrameSync::MatchHub::Instance();
  return hub != nullptr ? hub->PassBallForce() : FrameSync::ShootBallForce{};
}

void FootBallControllerComponent::SetCameraTargetBall() {
  Presentation::CameraSmoothFollow* camera = Presentation::CameraSmoothFollow::Instance();
  if (camera == nullptr) return;
  // Saved whatever state the role is in, before the target can change; SetCameraTargetOriginal
  // reads it back.
  m_PreTarget = camera->target;
  const FrameSync::CtrlBase* role = LocalRole();
  const RoleState state = role != nullptr && role->m_fsm != nullptr ? role->m_fsm->CurrRoleStateEnum() : RoleState::None;
  if (state == RoleState::BaiBuChuanYangShootStrength) camera->SetCameraTarget(GetGameObject()->GetTransform());
  spdlog::error("{}", FrameSync::RoleStateName(state));
  // Started even when the ball did not become the target, so the camera speed and the stamina bar
  // are still restored after the delay.
  StartCoroutine(CameraBackAfter(this, m_CameraOriginal));
}

// Runs from the coroutine of SetCameraTargetBall but can be called directly too. Without a hub the
// camera's own Speed is written back, which leaves it unchanged.
void FootBallControllerComponent::SetCameraTargetOriginal() {
  Presentation::CameraSmoothFollow* camera = Presentation::CameraSmoothFollow::Instance();
  if (camera == nullptr) return;
  const FrameSync::MatchHub* hub = FrameSync::MatchHub::Instance();
  camera->SetSpeed(hub != nullptr ? hub->FootCamSpeed() : camera->Speed);
  ShowPanel("UIPhysicalPowerCtrl", "SetPhysicalIsShow");
  // If something else holds the camera by now, the saved target must not replace it; speed and
  // stamina bar have already been handled above, as they don't depend on who is the target.
  if (camera->target.Get() != GetGameObject()->GetTransform()) return;
  ShowPanel("UIFightPanel", "SetCloseUpUIShow");
  camera->SetCameraTarget(m_PreTarget.Get());
}

void FootBallControllerComponent::Start() {
  // A body already on the object is reused and its settings overwritten with the hub's, so values
  // set on it beforehand do not survive Start.
  engine::Rigidbody* body = GetGameObject()->GetComponent<engine::Rigidbody>();
  if (body == nullptr) body = GetGameObject()->AddComponent<engine::Rigidbody>();
  const FrameSync::MatchHub* hub = FrameSync::MatchHub::Instance();
  const FrameSync::FootBallRigBodyAttr attr =
      hub != nullptr ? hub->BallBodyAttr() : FrameSync::FootBallRigBodyAttr{};
  body->SetMass(attr.mass);
  body->SetDrag(attr.drag);
  body->SetAngularDrag(attr.angularDrag);
  body->SetMaxAngularVelocity(attr.maxAngularVelocity);
  body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
  body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  m_rigBd = body;
  // The parent at this moment is what both release paths return to, so the ball must not yet hang
  // on a foot when Start runs. It may be null for a ball at the scene root.
  m_Parent = GetGameObject()->GetTransform()->Parent();
  m_ShootStrength[RoleState::XiaoSuiBuDaiQiu] = 325.0f;
  m_anim = GetGameObject()->GetComponent<engine::Animator>();
  // The animator stays off until one of the dribble or fancy changes enables it.
  if (engine::Animator* anim = m_anim.Get()) anim->SetEnabled(false);
}

// Works on the ground plane: height is zeroed in both positions, so a ball that moves straight up
// gives a zero direction. FootBallMoveDir is the raw displacement since the last call, not a unit
// vector.
void FootBallControllerComponent::Update() {
  const engine::Vector3 p = GetGameObject()->GetTransform()->Position();
  const engine::Vector3 flat{p.x, 0.0f, p.z};
  FootBallMoveDir = {p.x - prePos.x, 0.0f, p.z - prePos.z};
  BallMoveSpeed = engine::Vector3::Distance(flat, prePos) / engine::Time::FixedDeltaTime();
  // Must come last, since the direction and the speed above both compare against the previous
  // position.
  prePos = flat;
}

// When the ray finds no ground within kGroundRayLength, toGroundDis keeps its last value instead
// of being reset, so readers can see an older distance.
void FootBallControllerComponent::FixedUpdate() {
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(GetGameObject()->GetTransform()->Position(), {0.0f, -1.0f, 0.0f}, hit,
                               kGroundRayLength, engine::LayerMask::GetMask({kGroundLayer})))
    toGroundDis = hit.distance;
}

void FootBallControllerComponent::SetAnimatorBools(
    std::initializer_list<std::pair<std::string_view, bool>> bools) {
  engine::Animator* anim = m_anim.Get();
  if (anim == nullptr) return;
  for (const auto& [name, value] : bools) anim->SetBool(name, value);
}

// The bools are written although the animator has just been switched off, so it holds Idle when it
// is enabled again. Of the fancy bools, this and the two dribble changes clear index 0 and index
// 2.
void FootBallControllerComponent::ChangeIdle() {
  if (engine::Animator* anim = m_anim.Get()) anim->SetEnabled(false);
  SetAnimatorBools({{"XiaoSuiBuDaiQiu", false},
                    {"BenPaoDaiQiu", false},
                    {"Idle", true},
                    {"FancyFootBall", false},
                    {"FancyFootBall2", false}});
}

// Exactly one of the five bools is set to true, so the previous state's bool can't compete with
// it.
void FootBallControllerComponent::ChangeDaiQiu() {
  if (engine::Animator* anim = m_anim.Get()) anim->SetEnabled(true);
  SetAnimatorBools({{"Idle", false},
                    {"BenPaoDaiQiu", false},
                    {"XiaoSuiBuDaiQiu", true},
                    {"FancyFootBall", false},
                    {"FancyFootBall2", false}});
}

void FootBallControllerComponent::ChangeBenPaoDaiQiu() {
  if (engine::Animator* anim = m_anim.Get()) anim->SetEnabled(true);
  SetAnimatorBools({{"Idle", false},
                    {"XiaoSuiBuDaiQiu", false},
                    {"BenPaoDaiQiu", true},
                    {"FancyFootBall", false},
                    {"FancyFootBall2", false}});
}

// Index 0 gives "FancyFootBall" and index 2 gives "FancyFootBall2". Other fancy bools are left as
// they are, so switching from one index to another takes a call with false for the old one. The
// animator is enabled even when state is false.
void FootBallControllerComponent::ChangeFancyFootBall(int index, bool state) {
  if (engine::Animator* anim = m_anim.Get()) anim->SetEnabled(true);
  // Kept in a named local because the list below holds string views into it.
  const std::string fancy = index == 0 ? "FancyFootBall" : "FancyFootBall" + std::to_string(index);
  SetAnimatorBools({{"Idle", false}, {"BenPaoDaiQiu", false}, {"XiaoSuiBuDaiQiu", false}, {fancy, state}});
}

// Snaps the ball to a fixed spot at the foot. Gravity and footBallBeBind are not touched, unlike
// in SetBallParentNoIdentity.
void FootBallControllerComponent::SetBallParent(bool IsMine, engine::Transform* target) {
  engine::Transform* self = GetGameObject()->GetTransform();
  if (!IsMine) {
    self->SetParent(m_Parent.Get());
    return;
  }
  if (target != nullptr) {
    // This moves the target itself, relative to its own parent; the ball then sits 0.06 below it.
    // With an unrotated, unscaled target that is a height of 0.1459 - 0.06 = 0.0859.
    target->SetLocalPosition({0.0f, 0.1459f, 0.65f});
    self->SetParent(target);
  }
  // Also runs when target is null, and then places the ball relative to the parent it already has.
  self->SetLocalPosition({0.0f, -0.06f, 0.0f});
}

// Attaches without writing a local position for ball or target. Gravity on the deterministic body
// is off while attached, so the simulation does not pull the ball down from the foot, and comes
// back on release together with the idle animation.
void FootBallControllerComponent::SetBallParentNoIdentity(bool IsMine, engine::Transform* target) {
  engine::Transform* self = GetGameObject()->GetTransform();
  if (physfix::PhysRigidBody* body = m_syncRigBd.Get()) body->SetUseGravity(!IsMine);
  if (IsMine) {
    self->SetParent(target, true);
  } else {
    self->SetParent(m_Parent.Get(), true);
    ChangeIdle();
  }
  footBallBeBind = IsMine;
}

// Takes the state as a plain int because scripts and callers may pass numbers outside the enum;
// those end in the default branch.
float FootBallControllerComponent::ForceMagnitude(int state) const {
  switch (static_cast<RoleState>(state)) {
    case RoleState::XiaoSuiBuDaiQiu:
      // Linear in the hero's dribble speed: 3.5 gives 243, and 7.0 gives 3.5 * 57.142857 + 243 =
      // 443. Without a local hero the attribute reads 0, so the result falls to about 43.
      return (LocalHeroAttribute("DaiQiuSpeed") - 3.5f) * 57.142857f + 243.0f;
    case RoleState::BenPaoDaiQiu:
      return 470.0f;
    case RoleState::InterceptionStalled:
      return 200.0f;
    case RoleState::QiangQiu:
      return 400.0f;
    case RoleState::NoTingQiuPassBall:
    case RoleState::GiveMeFootBallStand:
    case RoleState::GiveMeFootBallWalk:
    case RoleState::GiveMeFootBallRun:
    case RoleState::Interception:
    case RoleState::InterceptionUp:
    case RoleState::FancyTingQiu:
      return Strength();
    default:
      // States 1 to 68 that have no case of their own give a push of 1, so dir passes through
      // almost as it came; 0, 69 or -1 give the hero's full strength.
      return state >= 1 && state <= 68 ? 1.0f : Strength();
  }
}

// The engine body acts as a gate, although the push itself goes to the deterministic one. dir is
// not normalised, so its length scales the force: state BenPaoDaiQiu with dir (0, 5, 1) pushes (0,
// 0, 470).
void FootBallControllerComponent::AddForce(int state, engine::Vector3 dir, float /*dis*/) {
  if (m_rigBd.Get() == nullptr) return;
  const float a = ForceMagnitude(state);
  PushSync({dir.x * a, 0.0f, dir.z * a});
}

// Needs just the deterministic body; the engine body is not checked, unlike in AddForce.
void FootBallControllerComponent::AddFor(engine::Vector3 dir, float force) {
  PushSync({dir.x * force, 0.0f, dir.z * force});
}

// The one place where a push crosses from engine floats to the deterministic body's fixed-point
// vector; without that body the push is dropped.
void FootBallControllerComponent::PushSync(engine::Vector3 force) {
  if (physfix::PhysRigidBody* body = m_syncRigBd.Get()) body->AddForce(physfix::FromEngine(force));
}

// ShootDir and ShootHighForce must be set before this call, since the spin is built from them and
// not from f. ShootHighPower is merely logged.
void FootBallControllerComponent::FrameShoot(engine::Vector3 f) {
  // Clears the ball's run first, so the same f gives the same shot whether the ball was rolling or
  // still.
  ResertFootBallVelocity();
  spdlog::info("抽射力量:{}", ShootHighPower);
  PushSync(f);
  // The axis is horizontal and at right angles to ShootDir, so a positive force rolls the ball
  // forward: ShootDir (0, 0, 1) with force 2 gives (2, 0, 0). This overwrites the earlier spin,
  // which the velocity reset keeps.
  const engine::Vector3 spin{ShootHighForce * ShootDir.z, 0.0f, -(ShootHighForce * ShootDir.x)};
  if (physfix::PhysRigidBody* body = m_syncRigBd.Get()) body->SetAngularVelocity(physfix::FromEngine(spin));
  spdlog::info("angularVelocity:({}, {}, {})", spin.x, spin.y, spin.z);
}

void FootBallControllerComponent::FramePass(engine::Vector3 passDir, float curTiLi) {
  (void)Corvane::Util::CallMethod("RoomFrameManager", "SendPlayerInstruction",
                                  std::array{::lua::LuaValue(104)});
  engine::Vector3 dir = passDir.Normalized();
  // Dropped after normalising and not normalised again, so a raised direction gives a weaker pass:
  // (0, 5, 1) leaves 1 / sqrt(26) = 0.196 along z.
  dir.y = 0.0f;
  ResertFootBallVelocity();
  const float k = passBallForce().ForLevel(curTiLi);
  spdlog::info("force:{}", k);
  // The hero's strength times the factor for the level: 120 with a factor of 2 pushes 240 along a
  // flat direction. Without a local hero the strength is 0 and the pass has no push.
  const float scale = Strength() * k;
  const engine::Vector3 push{dir.x * scale, dir.y * scale, dir.z * scale};
  spdlog::info("shootForce:({}, {}, {})", push.x, push.y, push.z);
  PushSync(push);
  PlayAudio("TiQiuXiao");
}

// The definition stays in this source because its callers are here as well; a use from another
// source file would not link. The body ends enabled even if it was disabled before the call.
template <class Change>
void FootBallControllerComponent::RewriteSyncBody(Change change) {
  physfix::PhysRigidBody* body = m_syncRigBd.Get();
  if (body == nullptr) return;
  body->SetEnabled(false);
  change(*body);
  body->SetEnabled(true);
}

// Linear velocity only; spin survives on both bodies. The two are handled separately, so one may
// be missing.
void FootBallControllerComponent::ResertFootBallVelocity() {
  if (engine::Rigidbody* body = m_rigBd.Get()) body->SetVelocity({});
  RewriteSyncBody([](physfix::PhysRigidBody& b) { b.SetVelocity({}); });
}

void FootBallControllerComponent::RemoveFootBallAllVelocity() {
  if (engine::Rigidbody* body = m_rigBd.Get()) {
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
  RewriteSyncBody([](physfix::PhysRigidBody& b) {
    b.SetVelocity({});
    b.SetAngularVelocity({});
  });
}

// Scales the horizontal part and leaves y alone, so a falling ball keeps falling. Repeated calls
// compound: with velocityAcc 0.2 an x of 10 becomes 2, then 0.4.
void FootBallControllerComponent::SetLowFootBallVelocity() {
  if (engine::Rigidbody* body = m_rigBd.Get()) {
    const engine::Vector3 v = body->GetVelocity();
    body->SetVelocity({v.x * velocityAcc, v.y, v.z * velocityAcc});
  }
  // Converted once, outside the lambda, so both axes are scaled by the same fixed-point factor.
  const physfix::PhysFixed acc = physfix::PhysFixed::FromFloat(velocityAcc);
  RewriteSyncBody([acc](physfix::PhysRigidBody& b) {
    const physfix::PhysVector3 v = b.Velocity();
    b.SetVelocity({v.x * acc, v.y, v.z * acc});
  });
}

// Acts on the deterministic body alone; the engine body keeps its velocity. Axes whose flag is
// false are written back unchanged.
void FootBallControllerComponent::ZeroSyncVelocity(bool x, bool y, bool z) {
  RewriteSyncBody([x, y, z](physfix::PhysRigidBody& b) {
    physfix::PhysVector3 v = b.Velocity();
    if (x) v.x = physfix::PhysFixed::kZero;
    if (y) v.y = physfix::PhysFixed::kZero;
    if (z) v.z = physfix::PhysFixed::kZero;
    b.SetVelocity(v);
  });
}

// Replaces the whole mask instead of adding to it: freezing X and then Z leaves just Z frozen,
// which is why the pairs have their own methods.
void FootBallControllerComponent::SetSyncConstraints(std::uint8_t constraints) {
  if (physfix::PhysRigidBody* body = m_syncRigBd.Get()) body->SetConstraints(constraints);
}

void FootBallControllerComponent::SetPosition() {
  const CourtBallPlacement* court = CourtBallPlacement::Current();
  // A missing court and a court without a place both end as an empty optional, so one check below
  // covers them.
  const auto place = court != nullptr ? court->BallPlaceInGame() : std::nullopt;
  if (!place) return;
  engine::Transform* transform = GetTransform();
  // Only the engine transform is written here; the deterministic body receives no call.
  transform->SetPosition(place->position);
  transform->SetEulerAngles(place->eulerAngles);
}

void FootBallControllerComponent::CreateEffect(engine::Vector3 pos) {
  const auto effect = engine::Resources::Load<engine::Prefab>(kShotEffectResource);
  if (effect == nullptr) {
    spdlog::error("未找到对象：{}", kShotEffectResource);
    return;
  }
  effect->Instantiate()->GetTransform()->SetPosition(pos);
}

// The coordinates stay integers up to this point and become floats just for placing the effect.
void FootBallControllerComponent::SyncCreateEffect(std::int64_t x, std::int64_t y, std::int64_t z) {
  using FrameSync::FixedNumber;
  CreateEffect({FixedNumber::FromRaw(x).ToFloat(), FixedNumber::FromRaw(y).ToFloat(),
                FixedNumber::FromRaw(z).ToFloat()});
}

// Looks under the display object that the script returns, not under this ball: display object,
// then its child "FootBall", then for instance "TeXiao_PuTongTuoWei". A missing link leaves the
// following pointers null, so the chain ends in null without further checks.
engine::GameObject* FootBallControllerComponent::FindBallEffect(BallProcrastination kind) const {
  const auto result = Corvane::Util::CallMethod("DataManager", "GetFootBallObj");
  const auto* object = result && !result->empty() ? result->front().TryGet<::lua::NativeObject>() : nullptr;
  const engine::GameObject* display = object != nullptr ? object->As<engine::GameObject>() : nullptr;
  const engine::Transform* ball = display != nullptr ? display->GetTransform()->Find("FootBall") : nullptr;
  const engine::Transform* effect =
      ball != nullptr ? ball->Find("TeXiao_" + std::string(BallProcrastinationName(kind))) : nullptr;
  return effect != nullptr ? effect->GetGameObject() : nullptr;
}

void FootBallControllerComponent::TriggerEffect(BallProcrastination kind, bool ActiveState) {
  // The children tested are this ball's own, while the effect switched below belongs to the
  // display object; a ball without children also skips the script call.
  if (GetGameObject()->GetTransform()->ChildCount() == 0) return;
  if (engine::GameObject* effect = FindBallEffect(kind)) effect->SetActive(ActiveState);
}

// Dimiantuowei is not in the list, so its effect keeps its state and has to be switched through
// TriggerEffect.
void FootBallControllerComponent::SetAllTriggerEffect(bool ActiveState) {
  for (BallProcrastination kind : {BallProcrastination::PuTongTuoWei, BallProcrastination::LiLiangTuoWei,
                                   BallProcrastination::JingZhunTuoWei})
    TriggerEffect(kind, ActiveState);
}

}  // namespace Match
