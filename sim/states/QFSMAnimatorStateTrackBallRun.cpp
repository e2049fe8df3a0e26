/*
 * Runs a role after the ball, or into the way of an opponent who has it. ChaseOf decides the
 * heading and whether the chase is over, and both ChangeState and Update ask it, so entry and
 * running follow the same stopping distances. ChangeState and Exit also switch the chase-power
 * timers of the role's slot. Update handles the tackle, the steal and the released button before
 * it looks at the ball, and it moves the role only if none of these ended the tick.
 */
#include "sim/states/QFSMAnimatorStateTrackBallRun.h"

#include "platform/simfw/physics/SimPhysics.h"
#include "sim/match/GameManager.h"
#include "sim/match/TimerManager.h"
#include "sim/match/Turning.h"
#include "sim/states/AutoPickUp.h"
#include "sim/states/ResumeMovement.h"
#include "sim/states/SprintPower.h"
#include "sim/states/TrapSteps.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;
using State = QFSMAnimatorStateTrackBallRun;

namespace {

// Where the chaser heads and whether it has come close enough to stop.
struct Chase {
  SimVector3 direction;  // unit, on the ground plane
  bool arrived = false;
  bool opponent = false;  // an opponent holds the ball: the chase point is the target
};

// Needs a valid role. The result depends on who has the ball: nobody, a team-mate or an opponent.
Chase ChaseOf(simfw::Frame& frame, GameManager& game, const RoleStateContext& role) noexcept {
  const SimVector3 self = role.transform->position;
  // A footballRight of -1 means nobody holds the ball; the empty handle then finds no holder and
  // the lookup falls through to the loose-ball case.
  const EntityHandle owner = game.footballRight == -1 ? EntityHandle{} : game.GetPlayer(frame, game.footballRight);
  const RoleBase* holder = RoleBase::GetInstance(frame, owner);
  const auto* at = frame.GetComponent<simfw::SimTransform>(owner);
  // Arrived stays false here, so a chase after a loose ball ends by a pick-up, another action or
  // the released button, not by distance.
  if (holder == nullptr || at == nullptr) return {GroundDirectionToBall(frame, role)};
  if (holder->teamFlag == role.role->teamFlag) {
    return {GroundDirectionToBall(frame, role), SimVector3::Distance(at->position, self) < State::minTeamRoleDis};
  }
  // The point lies at the chaser's own height, so the distance tested below is measured along the
  // ground only.
  const SimVector3 point = State::GetTrackBallEnemyRolePos(frame, game, role.entity, owner);
  return {SimVector3::ProjectOnPlane(point - self, SimVector3::kUp).Normalized(),
          SimVector3::Distance(self, point) < State::minEnemyRoleDis, true};
}

// The chase-power timers of the role's slot (no rule creates them, so these calls change nothing
// unless a map does).
void StopChaseTimer(simfw::Frame& frame, const RoleBase& role, SlotTimer timer) noexcept {
  if (TimerManager* timers = TimerManager::GetInstance(frame))
    timers->StopTimer(frame, TimerName::ForSlot(timer, role.playerRef.Index()));
}

}  // namespace

SimVector3 State::GetTrackBallEnemyRolePos(simfw::Frame& frame, const GameManager& gameManager, EntityHandle self,
                                           EntityHandle enemy) noexcept {
  const RoleBase* chaser = RoleBase::GetInstance(frame, self);
  const auto* chaserAt = frame.GetComponent<simfw::SimTransform>(self);
  const auto* holderAt = frame.GetComponent<simfw::SimTransform>(enemy);
  if (chaser == nullptr || chaserAt == nullptr || holderAt == nullptr) return {};
  // The ends swap at half time: a team defends the other goal in the second half.
  const bool defendsRed = (chaser->teamFlag == TeamFlag::RedTeam) != static_cast<bool>(gameManager.halfOver);
  const auto* goal = frame.GetComponent<simfw::SimTransform>(defendsRed ? gameManager.redGoal : gameManager.blueGoal);
  const SimVector3 from = holderAt->position;
  // Without a goal transform the direction is zero and the chase point falls on the holder's own
  // spot.
  const SimVector3 dir =
      goal == nullptr ? SimVector3{} : SimVector3::ProjectOnPlane((goal->position - from).Normalized(), SimVector3::kUp);
  const SimVector3 to = from + dir * maxEnemyRoleDis;
  const simfw::LayerMask walls = simfw::PhysicsSettings::Mask(frame, {"Wall"});
  const auto wall = simfw::SimPhysics::LineCast(frame, from, to, walls, true);
  const SimVector3 end = wall ? wall->point : to;
  return {end.x, chaserAt->position.y, end.z};
}

void State::Start(simfw::Frame& /*frame*/, const RoleStateContext& role) noexcept {
  if (!role.Valid() || role.mover == nullptr) return;
  const SimFixed speed = role.role->roleRuntimeData.moverSpeedTrackBallRun;
  // This cap stays for the whole run, since RunForward in Update rewrites the velocity but not
  // MaxSpeed. Walk also takes its remaining step of the tick under it when the chase starts from
  // there.
  role.mover->maxSpeed = speed;
  role.mover->velocity = role.Forward() * speed;
}

bool State::ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                        QFSMAnimatorEnum /*currentState*/) noexcept {
  if (!role.Valid() || role.Holder()) return false;
  const RoleRuntimeData& data = role.role->roleRuntimeData;
  if (data.trackBallPower < data.trackBallNeedPower) return false;
  GameManager* game = GameManager::GetInstance(frame);
  // A loose ball skips the distance test, as ChaseOf reports no arrival for it.
  if (game != nullptr && game->footballRight != -1) {
    if (const Chase chase = ChaseOf(frame, *game, role); chase.arrived) {
      // The turn happens although the change is refused, so a role already in position still faces
      // the chase point.
      if (chase.opponent) role.transform->rotation = LookRotationOr(role.transform->rotation, chase.direction);
      return false;
    }
  }
  // Comes after every refusal, so a chase that does not start leaves the timers alone.
  SwapSprintTimers(frame, *role.role, SlotTimer::TrackBallPowerResume, SlotTimer::TrackBallPowerNeed);
  return true;
}

void State::Exit(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  // Walking on keeps the chase going: no refill.
  if (role.machine->currentState == S::TrackBallWalk) {
    StopChaseTimer(frame, *role.role, SlotTimer::TrackBallPowerNeed);
  } else {
    SwapSprintTimers(frame, *role.role, SlotTimer::TrackBallPowerNeed, SlotTimer::TrackBallPowerResume);
  }
}

void State::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  GameManager* game = GameManager::GetInstance(frame);
  if (!role.Valid() || game == nullptr) return;
  const PlayerState& want = *role.intents;
  RoleBase& base = *role.role;
  if (role.StopForTackle(frame)) return;
  if (want.grabBall) {
    role.ChangeState(frame, S::GrabBallReady);
    return;
  }
  if (!want.trackBall) {
    ResumeMovement(frame, role);
    return;
  }
  // Tried before the arrival test, so a ball in reach is taken first.
  if (PickUpOnTheMove(frame, role, false)) return;
  const Chase chase = ChaseOf(frame, *game, role);
  if (chase.arrived) {
    role.transform->rotation = LookRotationOr(role.transform->rotation, chase.direction);
    role.ChangeState(frame, S::Idle);
    return;
  }
  const RoleRuntimeData& data = base.roleRuntimeData;
  role.transform->rotation =
      TurnBlend(role.transform->rotation, chase.direction, data.rotationSpeedTrackBallRun, frame.DeltaTime());
  // The sprint-dribble speed, under TrackBallRun's own cap.
  role.RunForward(frame, data.moverSpeedHoldBallRun);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
