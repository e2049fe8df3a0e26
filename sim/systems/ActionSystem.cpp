/*
 * Converts a slot's input into PlayerState flags and directions, then steps the role's state
 * machine. Update builds one RoleStateContext per role, lets MapIntents fill the state and only
 * then runs the machine, so a press can take effect in the tick it arrives. Holding the ball
 * decides what a button means: the same shoot button gives a shot to the holder and a slide tackle
 * to anyone else. The chosen action passes through a single Action value, which keeps the action
 * flags exclusive.
 */
#include "sim/systems/ActionSystem.h"

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/SimTransform.h"
#include "sim/fsm/QFSMAnimatorManager.h"
#include "sim/io/Events.h"
#include "sim/io/Input.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::System {

namespace {

using Logic::FSMAnimator::RoleStateContext;

// The mutually exclusive action intents: a tick's mapping sets at most one of them.
enum class Action { None, Shoot, Tackles, Trip, Grab, Control, OneTrip, OnePass };

// Rewrites all seven flags from one value, which also clears what the previous tick set;
// Action::None clears them all.
void SetAction(PlayerState& state, Action action) noexcept {
  state.shootBall = SimBool::From(action == Action::Shoot);
  state.tackles = SimBool::From(action == Action::Tackles);
  state.tripBall = SimBool::From(action == Action::Trip);
  state.grabBall = SimBool::From(action == Action::Grab);
  state.controlBall = SimBool::From(action == Action::Control);
  state.oneTripBall = SimBool::From(action == Action::OneTrip);
  state.onePassBall = SimBool::From(action == Action::OnePass);
}

// The kick button without the ball: a steal, else a trap of the loose ball, else a one-touch
// knock-on when it reaches.
Action KickDownAction(simfw::Frame& frame, const GameManager& game, RoleBase& role,
                      const simfw::SimTransform* transform) noexcept {
  // The order is the priority: a steal wins even when the ball could also be trapped.
  if (role.GrabBallCheck(frame)) return Action::Grab;
  // The trap needs the role's facing, so a role without a transform skips it and can still knock
  // the ball on.
  if (game.canPickBall && transform != nullptr &&
      role.PickBallCheck(frame, transform->rotation * SimVector3::kForward,
                         role.roleRuntimeData.contralBallSuccessDis,
                         role.roleRuntimeData.contralBallSuccessAngleArea)) {
    return Action::Control;
  }
  return role.OneTripBallCheck(frame) ? Action::OneTrip : Action::None;
}

// Fills the state in order: ownership, plain copies, button hints, one action, then the GiveMeBall
// override. That order matters, because the hints and the action both depend on who holds the
// ball.
void MapIntents(simfw::Frame& frame, const GameManager& game, const RoleStateContext& records,
                const PlayerID& id, PlayerState& state) noexcept {
  RoleBase* role = records.role;
  const QFSMAnimatorManager* machine = records.machine;
  const Input* input = GetPlayerInput(frame, id.PlayerRef.Index());
  // Without a role or input the state is left untouched, so the intents of the last mapped tick
  // remain in force.
  if (role == nullptr || input == nullptr) return;
  // The ball was lost to another slot (or set free) since the last tick: only the flag follows.
  if (role->HasBall() && game.footballRight != role->playerRef.Index()) role->roleRuntimeData.football = SimBool{};

  state.run = input->Run;
  state.trackBall = input->trackBall;
  state.saveBall = input->saveBall;
  state.moveDir = ActionSystem::GetMoveDir(game, role->teamFlag, input->MoveDir);

  // Read after the flag was corrected above, so a role that has just lost the ball already gets
  // the non-holder buttons in this tick.
  const bool holder = role->HasBall();
  const bool onePass = !holder && input->passBall && role->OnePassBallCheck(frame);
  // Raised with false as well, so that the line can be hidden again.
  Raise<EventShowOnePassBallLine>(frame, role->playerRef, SimBool::From(onePass));

  Action action = Action::None;
  if (holder) {
    Raise<EventShowTripOrTrackBallButton>(frame, role->playerRef, SimBool::From(true));
    // Trip comes before shoot: with both buttons down the holder trips and no shot is counted.
    if (input->tripBall) {
      action = Action::Trip;
      state.bigTripBall = SimBool{};
    } else if (input->shootBall) {
      action = Action::Shoot;
      // Predicted frames can be simulated again, so counting there could count one shot several
      // times.
      if (frame.IsVerified()) Raise<EventShootCount>(frame, role->playerId);
      state.shootDir = ActionSystem::GetShootDir(game, role->teamFlag, input->ShootDir);
      state.shootScale = input->shootScale;
    }
  } else {
    // A role in TripBall has pushed the ball ahead and may no longer hold it; the hint stays on
    // for that state.
    const bool tripping = machine != nullptr && machine->currentState == QFSMAnimatorEnum::TripBall;
    Raise<EventShowTripOrTrackBallButton>(frame, role->playerRef, SimBool::From(tripping));
    // The one-touch pass outranks the tackle, and the tackle outranks the kick button.
    if (onePass) {
      action = Action::OnePass;
      state.shootScale = input->shootScale;
    } else if (input->shootBall) {  // the shoot button without the ball is the slide tackle
      action = Action::Tackles;
      state.shootDir = ActionSystem::GetShootDir(game, role->teamFlag, input->ShootDir);
    } else if (input->kickDown) {
      action = KickDownAction(frame, game, *role, records.transform);
    }
  }
  SetAction(state, action);

  // A press cancels every other action of this tick; directions and the shot count stand.
  if (input->GiveMeBall.WasPressed()) {
    // The flag lasts from press to release. Ticks in between match neither branch, so other
    // actions work again while the button is held.
    state.giveMeBall = SimBool::From(true);
    SetAction(state, Action::None);
  } else if (input->GiveMeBall.WasReleased()) {
    state.giveMeBall = SimBool{};
  }
}

}  // namespace

SimVector3 ActionSystem::GetMoveDir(const GameManager& gameManager, TeamFlag teamFlag, SimVector2 dir) noexcept {
  const bool red = teamFlag == TeamFlag::RedTeam;
  // Blue is mirrored in the first half and red in the second. For blue before half time (0.6, 0.8)
  // becomes (-0.6, 0, -0.8); after it the same stick gives (0.6, 0, 0.8).
  const bool mirrored = gameManager.halfOver ? red : !red;
  return mirrored ? SimVector3{-dir.x, SimFixed{}, -dir.y} : SimVector3{dir.x, SimFixed{}, dir.y};
}

SimVector3 ActionSystem::GetShootDir(const GameManager& gameManager, TeamFlag teamFlag, SimVector2 dir) noexcept {
  // Rotating a unit vector drops the stick's length, so a half-tilted stick aims exactly like a
  // fully tilted one.
  return SimQuaternion::LookRotation(GetMoveDir(gameManager, teamFlag, dir)) * SimVector3::kForward;
}

void ActionSystem::Update(simfw::Frame& frame, EntityHandle entity, PlayerID& id, PlayerState& state,
                          simfw::CharacterMover& /*mover*/) {
  const GameManager* game = GameManager::FindInstance(frame);
  if (game == nullptr || !game->openBall) return;
  // Mapping the intents adds and removes no records, so the records found here stay valid for the
  // state's update too.
  const RoleStateContext records(frame, entity);
  // A dummy skips only the mapping; its machine still runs below on the intents it already has.
  if (!records.dummy) MapIntents(frame, *game, records, id, state);
  if (records.machine != nullptr) records.machine->Update(frame, records);
}

void ActionSystem::TacklesInBall(simfw::Frame& frame) {
  GameManager* game = GameManager::GetInstance(frame);
  // The roster dictionary may not exist yet, and resolving it is only done once it is allocated.
  if (game == nullptr || !game->playerEntityRefDic.IsAllocated()) return;
  for (const auto& entry : frame.ResolveDictionary(game->playerEntityRefDic)) {
    QFSMAnimatorManager* machine = QFSMAnimatorManager::GetInstance(frame, entry.value);
    if (machine != nullptr && machine->currentState == QFSMAnimatorEnum::HoldBallRun) {
      machine->ChangeState(frame, QFSMAnimatorEnum::Idle);
    }
  }
}

}  // namespace Sim::Custom::System
