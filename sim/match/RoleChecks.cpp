// RoleBase: action checks about the ball and the other roles, and turning.
#include <cstdlib>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/PhysicsSettings.h"
#include "platform/simfw/physics/SimBody.h"
#include "platform/simfw/physics/SimPhysics.h"
#include "sim/fsm/QFSMAnimatorManager.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"
#include "sim/match/Turning.h"

namespace Sim {

namespace {

// The part of v on the ground plane.
constexpr SimVector3 Ground(const SimVector3& v) noexcept { return {v.x, SimFixed::kZero, v.z}; }

// Gives nullptr for an entity without a transform, so callers test the result before using it.
const simfw::SimTransform* TransformOf(simfw::Frame& frame, EntityHandle entity) noexcept {
  return frame.GetComponent<simfw::SimTransform>(entity);
}

// Distance(a, b) < limit, without the root.
constexpr bool DistanceBelow(const SimVector3& a, const SimVector3& b, SimFixed limit) noexcept {
  // Distances are whole raw units, so "below limit" equals "not above limit minus one unit": a
  // limit of raw 65536 is tested as not exceeding 65535. A limit of zero or less has nothing below
  // it, and the first test stops it before a negative limit is formed.
  return limit.raw > 0 && !SimVector3::DistanceExceeds(a, b, SimFixed{limit.raw - 1});
}

SimVector3 Forward(const simfw::SimTransform& transform) noexcept { return transform.rotation * SimVector3::kForward; }

// A role without a state machine counts as not tackling, so it can still be a target in
// GrabBallCheck.
bool InTackleState(simfw::Frame& frame, EntityHandle role) noexcept {
  const QFSMAnimatorManager* machine = QFSMAnimatorManager::GetInstance(frame, role);
  if (machine == nullptr) return false;
  const QFSMAnimatorEnum state = machine->currentState;
  return state == QFSMAnimatorEnum::TacklesOnStart || state == QFSMAnimatorEnum::TacklesOnStay ||
         state == QFSMAnimatorEnum::TacklesOnExit;
}

}  // namespace

// Shared test behind the pass and knock-on checks, which differ only in the reach and angle they
// hand in. It needs a ball that may be picked up and that this role does not own.
bool RoleBase::OneTouchCheck(simfw::Frame& frame, SimFixed maxDis, SimFixed angleArea) noexcept {
  const GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr || roleRuntimeData.football || !game->canPickBall) return false;
  const auto* ball = TransformOf(frame, game->football);
  const auto* role = TransformOf(frame, playerEntityRef);
  if (ball == nullptr || role == nullptr) return false;
  // The near limit is excluded and the far limit included. With controlBallGroundDis 1 and maxDis
  // 3, a ball at 1 fails, 1.5 and 3 pass, 3.2 fails. If maxDis is not above the near limit,
  // nothing passes. Height counts in both distances.
  if (!SimVector3::DistanceExceeds(ball->position, role->position, roleRuntimeData.controlBallGroundDis) ||
      SimVector3::DistanceExceeds(ball->position, role->position, maxDis)) {
    return false;
  }
  // Height is dropped for the direction only, so a bouncing ball is not turned away for lying
  // above the forward line.
  const SimVector3 toBall = Ground(ball->position - role->position).Normalized();
  // The angle is unsigned, so it opens to both sides: 30 covers a sector of 60 degrees.
  return SimVector3::Angle(Forward(*role), toBall) <= angleArea;
}

bool RoleBase::OnePassBallCheck(simfw::Frame& frame) noexcept {
  return OneTouchCheck(frame, roleRuntimeData.onePassBallMaxDis, roleRuntimeData.onePassBallAngleArea);
}

bool RoleBase::OneTripBallCheck(simfw::Frame& frame) noexcept {
  return OneTouchCheck(frame, roleRuntimeData.oneTripBallMaxDis, roleRuntimeData.oneTripBallAngleArea);
}

// Looks only at the ball's place relative to this role, not at who holds it; the steal and tackle
// checks add their own conditions before calling it.
bool RoleBase::PickBallCheck(simfw::Frame& frame, SimVector3 dir, SimFixed successDis,
                             SimFixed successAngleArea) noexcept {
  const GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr) return false;
  const auto* ball = TransformOf(frame, game->football);
  const auto* role = TransformOf(frame, playerEntityRef);
  if (ball == nullptr || role == nullptr) return false;
  if (SimVector3::DistanceExceeds(ball->position, role->position, successDis)) return false;
  // Unlike OneTouchCheck, the direction keeps its height, so a ball high above a near role can
  // fall outside the angle.
  return SimVector3::Angle((ball->position - role->position).Normalized(), dir) <= successAngleArea;
}

// The victim only decides whether the attempt is allowed: it must be a role of another team and
// not in a tackle state. The reach is then measured from this role to the ball, not to the victim.
bool RoleBase::GrabBallCheck(simfw::Frame& frame, EntityHandle role, SimFixed successDis,
                             SimFixed successAngleArea) noexcept {
  if (role == playerEntityRef) return false;
  const RoleBase* victim = GetInstance(frame, role);
  if (victim == nullptr || victim->teamFlag == teamFlag || InTackleState(frame, role)) return false;
  const auto* self = TransformOf(frame, playerEntityRef);
  return self != nullptr && PickBallCheck(frame, Forward(*self), successDis, successAngleArea);
}

bool RoleBase::TracklesBallCheck(simfw::Frame& frame, EntityHandle victim, SimFixed successDis,
                                 SimFixed successAngleArea) noexcept {
  if (victim == playerEntityRef) return false;
  const GameManager* game = GameManager::GetInstance(frame);
  // The one condition a tackle has beyond a steal; everything else is shared with GrabBallCheck.
  if (game == nullptr || !game->canTackles) return false;
  return GrabBallCheck(frame, victim, successDis, successAngleArea);
}

bool RoleBase::GrabBallCheck(simfw::Frame& frame) noexcept {
  const GameManager* game = GameManager::GetInstance(frame);
  // While canPickBall is set the ball is loose and there is nobody to steal it from.
  if (game == nullptr || game->canPickBall || !game->playerEntityRefDic.IsAllocated()) return false;
  // The ball's reach and angle are the same for every entry, so the entries differ only in whether
  // that role may be a victim. The first one allowed settles the answer, and it need not be the
  // role holding the ball.
  for (const auto& entry : frame.ResolveDictionary(game->playerEntityRefDic)) {
    if (GrabBallCheck(frame, entry.value, roleRuntimeData.grabBallSuccessDis,
                      roleRuntimeData.grabBallSuccessAngleArea)) {
      return true;
    }
  }
  return false;
}

bool RoleBase::HasEnemyGainOn(simfw::Frame& frame) noexcept {
  const GameManager* game = GameManager::GetInstance(frame);
  const auto* self = TransformOf(frame, playerEntityRef);
  if (game == nullptr || self == nullptr || !game->playerEntityRefDic.IsAllocated()) return false;
  for (const auto& entry : frame.ResolveDictionary(game->playerEntityRefDic)) {
    const RoleBase* other = GetInstance(frame, entry.value);
    const auto* transform = TransformOf(frame, entry.value);
    // The team test also skips this role itself, which would otherwise always be at distance zero.
    if (other == nullptr || transform == nullptr || other->teamFlag == teamFlag) continue;
    // Strictly nearer: with a limit of 2, an opponent at exactly 2 does not count, and a limit of
    // zero switches the check off.
    if (DistanceBelow(transform->position, self->position, roleRuntimeData.holdBallPowerGainOnMinDis)) {
      return true;
    }
  }
  return false;
}

bool RoleBase::CanPickBall(simfw::Frame& frame, EntityHandle football) noexcept {
  const GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr || !game->canPickBall) return false;
  const auto* ball = TransformOf(frame, football);
  const auto* role = TransformOf(frame, playerEntityRef);
  if (ball == nullptr || role == nullptr) return false;
  // Ground distance and height are limited separately, a cylinder and not a sphere. With
  // pickBallDis 1 and a height limit of 0.5, a ball 1 away and 0.5 up passes although its straight
  // distance is about 1.12.
  return !SimVector3::DistanceExceeds(Ground(ball->position), Ground(role->position), roleRuntimeData.pickBallDis) &&
         SimFixed::Abs(ball->position.y - role->position.y) <= roleRuntimeData.autoControlBallGroundMaxH;
}

// Collects the records and tests canPickBall, then leaves the geometry to the overload below. That
// overload does not test canPickBall itself, so a direct caller must do so first.
int RoleBase::CanAutoPickBall(simfw::Frame& frame, EntityHandle football) noexcept {
  const GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr || !game->canPickBall) return 0;
  const auto* ball = TransformOf(frame, football);
  const auto* role = TransformOf(frame, playerEntityRef);
  const QFSMAnimatorManager* machine = QFSMAnimatorManager::GetInstance(frame, playerEntityRef);
  if (ball == nullptr || role == nullptr || machine == nullptr) return 0;
  return CanAutoPickBall(*ball, *role, machine->currentState);
}

int RoleBase::CanAutoPickBall(const simfw::SimTransform& ball, const simfw::SimTransform& role,
                              QFSMAnimatorEnum state) const noexcept {
  const RoleRuntimeData& data = roleRuntimeData;
  SimFixed front;
  SimFixed back;
  // Only these four states have a reach; in any other state the role does not pick up
  // automatically.
  switch (state) {
    case QFSMAnimatorEnum::Idle:
    case QFSMAnimatorEnum::Walk:
      front = data.autoControlBallGroundDisForwardByWalkAndIdle;
      back = data.autoControlBallGroundDisBackByWalkAndIdle;
      break;
    case QFSMAnimatorEnum::Run:
    case QFSMAnimatorEnum::TrackBallRun:
      front = data.autoControlBallGroundDisForwardByRunAndTrack;
      back = data.autoControlBallGroundDisBackByRunAndTrack;
      break;
    default:
      return 0;
  }
  // Applies to both sectors alike, so it is settled before any distance is taken.
  if (SimFixed::Abs(ball.position.y - role.position.y) > data.autoControlBallGroundMaxH) return 0;
  // The reach depends on the side the ball is on; the angle is taken only when the distance lies
  // between the two reaches.
  const SimVector3 toBall = Ground(ball.position) - Ground(role.position);
  // Lengths on the ground taken in two dimensions: the same sums of squares without the zero height.
  const SimVector2 onGround{toBall.x, toBall.z};
  const bool beyondFront = onGround.MagnitudeExceeds(front);
  // With equal reaches the second comparison would give the same result, so it is reused, and the
  // angle below is then never needed.
  const bool beyondBack = front == back ? beyondFront : onGround.MagnitudeExceeds(back);
  // When both reaches agree, the side does not matter. With front 2 and back 1, a ball at 0.8
  // gives 1 and a ball at 2.5 gives 0; only one at 1.5 goes on to the angle.
  if (beyondFront == beyondBack) return beyondFront ? 0 : 1;
  const bool inFront = SimVector3::Angle(Ground(Forward(role)).Normalized(), toBall.Normalized()) <=
                       data.autoControlBallForwardAngle;
  // Only the reach of the ball's own side counts now. In the case of 1.5 against front 2 and back
  // 1, a ball in front gives 1 and a ball behind gives 0.
  return (inFront ? beyondFront : beyondBack) ? 0 : 1;
}

QFSMAnimatorEnum RoleBase::AutoPickBallSelected(int index) noexcept {
  // Indexes 1 to 3 become 39 to 41, so the cast rests on the three control states having those
  // consecutive numbers. Renumbering the enum must keep this offset in step; the range test keeps
  // other indexes from becoming unrelated states.
  return index >= 1 && index <= 3 ? static_cast<QFSMAnimatorEnum>(index + 38) : QFSMAnimatorEnum::None;
}

bool RoleBase::NoControlPickBallCheck(simfw::Frame& frame) noexcept {
  const GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr) return false;
  const auto* body = frame.GetComponent<simfw::SimBody>(game->football);
  // A ball without a body counts as standing still. The speed is the full 3D magnitude, so a fast
  // falling ball is also too fast.
  const SimFixed speed = body == nullptr ? SimFixed::kZero : body->velocity.Magnitude();
  return speed <= roleRuntimeData.noContorlPickBallMinV;
}

bool RoleBase::ColliderPenaltyZoneCheck(simfw::Frame& frame, SimVector3 moveDir, SimFixed /*moveSpeed*/) noexcept {
  const auto* role = TransformOf(frame, playerEntityRef);
  if (role == nullptr) return false;
  // The line starts at the role's centre, so colliderR takes it to the edge and the raw 6553,
  // about 0.09999, just beyond. With colliderR 0.5 and a moveDir of length 1 it reaches 0.59999;
  // moveDir is not normalised, so its length scales the probe.
  const SimVector3 to = role->position + moveDir * (colliderR + SimFixed{6553});
  // The mask limits the cast to this one layer, so other walls and roles do not make the check
  // true.
  const simfw::LayerMask walls = simfw::PhysicsSettings::Mask(frame, {"PenaltyZoneCollider"});
  return simfw::SimPhysics::LineCast(frame, role->position, to, walls, true).has_value();
}

SimVector3 RoleBase::GetStandPositionLimitMoveDir(simfw::Frame& frame) noexcept {
  const auto* role = TransformOf(frame, playerEntityRef);
  if (role == nullptr) return SimVector3::kRight;
  const SimFixed angle = SimVector3::SignedAngle(Forward(*role), SimVector3::kRight, SimVector3::kUp);
  // The sign is dropped, as only the size of the angle matters. At exactly 90 degrees, for example
  // when facing along world forward, the result is right.
  return SimFixed::Abs(angle) > SimFixed::FromInt(90) ? SimVector3::kLeft : SimVector3::kRight;
}

void RoleBase::MoveToBall(simfw::Frame& frame, SimFixed rotationSpeed) noexcept {
  const GameManager* game = GameManager::GetInstance(frame);
  auto* role = frame.GetComponent<simfw::SimTransform>(playerEntityRef);
  if (game == nullptr || role == nullptr) return;
  const auto* ball = TransformOf(frame, game->football);
  if (ball == nullptr) return;
  // Flattened so that a ball in the air does not tilt the role while it turns.
  const SimVector3 toBall = Ground(ball->position - role->position).Normalized();
  role->rotation = TurnBlend(role->rotation, toBall, rotationSpeed, frame.DeltaTime());
}

void RoleBase::MoveToShootDir(simfw::Frame& frame, SimVector3 shootDir, SimFixed rotationSpeed) noexcept {
  auto* role = frame.GetComponent<simfw::SimTransform>(playerEntityRef);
  // shootDir is used as given, without the flattening MoveToBall does, so the caller decides
  // whether it has a height part.
  if (role != nullptr) role->rotation = TurnBlend(role->rotation, shootDir, rotationSpeed, frame.DeltaTime());
}

}  // namespace Sim
