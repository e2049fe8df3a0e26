#include "sim/states/QFSMAnimatorStateIdle.h"

#include "sim/Events.h"
#include "sim/GameManager.h"
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

void QFSMAnimatorStateIdle::Start(simfw::Frame& frame, const PlayerFSMRef& ref) noexcept {
  const RoleStateContext role(frame, ref);
  if (!role.Valid()) return;
  role.SetMaxSpeed(SimFixed::kZero);
  if (role.Holder()) Raise<EventFSMBallAnimator>(frame, static_cast<std::int32_t>(S::Idle));
}

void QFSMAnimatorStateIdle::Update(simfw::Frame& frame, const PlayerFSMRef& ref) noexcept {
  const RoleStateContext role(frame, ref);
  if (!role.Valid()) return;
  const PlayerState& want = *role.intents;
  QFSMAnimatorManager& machine = *role.machine;
  // The first intent that applies picks the target; a refused target leaves the role here.
  const std::pair<SimBool, S> actions[] = {
      {want.tackles, S::TacklesOnStart},     {want.saveBall, S::SaveBall},
      {want.controlBall, S::ControlBall},    {want.onePassBall, S::OnePassBallReady},
      {want.oneTripBall, S::OneTripBallReady}, {want.tripBall, S::TripBallReady},
      {want.grabBall, S::GrabBallReady},     {want.shootBall, S::ShootBallReady},
  };
  for (const auto& [wanted, target] : actions) {
    if (wanted) {
      machine.ChangeState(frame, target);
      return;
    }
  }
  if (role.Moving()) {
    if (role.Holder()) {
      machine.ChangeState(frame, want.run ? S::HoldBallRunReady : S::HoldBallWalk);
    } else {
      machine.ChangeState(frame, want.run ? S::Run : S::Walk);
    }
    return;
  }
  const GameManager* game = GameManager::GetInstance(frame);
  if (game != nullptr && role.role->roleCanPickBall) {
    if (const int pick = role.role->CanAutoPickBall(frame, game->football); pick != 0) {
      machine.ChangeState(frame, RoleBase::AutoPickBallSelected(pick));
      return;
    }
  }
  if (role.Holder()) {
    role.role->MoveBindBall(frame, SimFixed::FromInt(6));
  } else if (want.giveMeBall) {
    role.role->GiveMeBall(frame);
  } else if (want.trackBall) {
    machine.ChangeState(frame, S::TrackBallRun);
  }
}

}  // namespace Sim::Custom::Logic::FSMAnimator
