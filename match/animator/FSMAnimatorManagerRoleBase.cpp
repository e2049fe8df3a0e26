/*
 * Fills a hero machine from one table and routes state requests between two animation layers. The
 * constructor turns each table row into a registered state object, its class chosen by the row's
 * behaviour. Later, ChangeState puts every request to the scripts first: upper-body states are
 * handed to them, and the rest go through the registry those rows filled.
 */
#include "match/animator/FSMAnimatorManagerRoleBase.h"

#include <array>
#include <utility>

#include "match/animator/FSMAnimatorStates.h"
#include "match/animator/UpperBodyScript.h"

namespace Match {
namespace {

using Sim::QFSMAnimatorEnum;

// Names the state class a row gets. A new value needs a case in the constructor's switch, or its
// rows register nothing and full-body requests for them return false.
enum class Behaviour { Plain, ReleaseUpperBody, HideGiveMeBallLines, PickBallMove, BeGrabbed, FaceBall };

// The hero states and what each adds to switching its bool.
constexpr std::array<std::pair<QFSMAnimatorEnum, Behaviour>, 38> kHeroStates{{
    {QFSMAnimatorEnum::Idle, Behaviour::FaceBall},
    {QFSMAnimatorEnum::Walk, Behaviour::FaceBall},
    {QFSMAnimatorEnum::Run, Behaviour::FaceBall},
    {QFSMAnimatorEnum::HoldBallWalk, Behaviour::ReleaseUpperBody},
    {QFSMAnimatorEnum::HoldBallRunReady, Behaviour::ReleaseUpperBody},
    {QFSMAnimatorEnum::HoldBallRun, Behaviour::Plain},
    {QFSMAnimatorEnum::OnePassBallReady, Behaviour::Plain},
    {QFSMAnimatorEnum::ShootBallReady, Behaviour::ReleaseUpperBody},
    {QFSMAnimatorEnum::ShootBallForward, Behaviour::Plain},
    {QFSMAnimatorEnum::ShootBallForwardLeft, Behaviour::Plain},
    {QFSMAnimatorEnum::ShootBallForwardRight, Behaviour::Plain},
    {QFSMAnimatorEnum::ShootBallBack, Behaviour::Plain},
    {QFSMAnimatorEnum::TacklesOnStart, Behaviour::HideGiveMeBallLines},
    {QFSMAnimatorEnum::TacklesOnStay, Behaviour::Plain},
    {QFSMAnimatorEnum::TacklesOnExit, Behaviour::Plain},
    {QFSMAnimatorEnum::BeTacklesOnStart, Behaviour::HideGiveMeBallLines},
    {QFSMAnimatorEnum::BeTacklesOnStay, Behaviour::Plain},
    {QFSMAnimatorEnum::BeTacklesOnExit, Behaviour::Plain},
    {QFSMAnimatorEnum::PickBallWalk, Behaviour::PickBallMove},
    {QFSMAnimatorEnum::PickBallRun, Behaviour::PickBallMove},
    {QFSMAnimatorEnum::PickBallForward, Behaviour::HideGiveMeBallLines},
    {QFSMAnimatorEnum::PickBallForwardLeft, Behaviour::HideGiveMeBallLines},
    {QFSMAnimatorEnum::PickBallForwardRight, Behaviour::HideGiveMeBallLines},
    {QFSMAnimatorEnum::PickBallBackOnStart, Behaviour::HideGiveMeBallLines},
    {QFSMAnimatorEnum::PickBallBackOnStay, Behaviour::Plain},
    {QFSMAnimatorEnum::PickBallBackOnExit, Behaviour::Plain},
    {QFSMAnimatorEnum::TrackBallWalk, Behaviour::Plain},
    {QFSMAnimatorEnum::TrackBallRun, Behaviour::Plain},
    {QFSMAnimatorEnum::OneTripBallReady, Behaviour::Plain},
    {QFSMAnimatorEnum::TripBallReady, Behaviour::Plain},
    {QFSMAnimatorEnum::TripBall, Behaviour::Plain},
    {QFSMAnimatorEnum::MinGrabBallReady, Behaviour::Plain},
    {QFSMAnimatorEnum::GrabBallReady, Behaviour::ReleaseUpperBody},
    {QFSMAnimatorEnum::GrabBall, Behaviour::Plain},
    {QFSMAnimatorEnum::BeGrabBall, Behaviour::BeGrabbed},
    {QFSMAnimatorEnum::MinControlBall, Behaviour::Plain},
    {QFSMAnimatorEnum::ControlBall, Behaviour::Plain},
    {QFSMAnimatorEnum::SaveBall, Behaviour::Plain},
}};

}  // namespace

FSMAnimatorManagerRoleBase::FSMAnimatorManagerRoleBase(engine::GameObject* model) : FSMAnimatorManagerBase(model) {
  // The array's length is written out by hand: a row removed without lowering it leaves a zeroed
  // pair at the end, which would register the state of value 0 as Plain, replacing any earlier
  // object. A state listed twice keeps the last row's class.
  for (const auto& [state, behaviour] : kHeroStates) {
    switch (behaviour) {
      case Behaviour::Plain: Register(state); break;
      case Behaviour::ReleaseUpperBody: Register<FSMAnimatorStateReleaseUpperBody>(state); break;
      case Behaviour::HideGiveMeBallLines: Register<FSMAnimatorStateHideGiveMeBallLines>(state); break;
      case Behaviour::PickBallMove: Register<FSMAnimatorStatePickBallMove>(state); break;
      case Behaviour::BeGrabbed: Register<FSMAnimatorStateBeGrabbed>(state); break;
      case Behaviour::FaceBall: Register<FSMAnimatorStateFaceBall>(state); break;
    }
  }
}

bool FSMAnimatorManagerRoleBase::ChangeState(QFSMAnimatorEnum nextState) {
  // A hero at Run that is asked for an upper-body state keeps currentFSMState at Run, so a later
  // full-body request for Run still returns false as already current. The upper-body state needs
  // no row in the table, and true is returned whatever the script did.
  if (IsUpBodyState(nextState)) {
    ChangeStateUpBody(*this, nextState, true);
    return true;
  }
  return ChangeFullBodyState(nextState);
}

FSMAnimatorManagerByKestrovan::FSMAnimatorManagerByKestrovan(engine::GameObject* model)
    : FSMAnimatorManagerRoleBase(model) {
  // The base constructor has filled the registry by now, so TestFancy joins the same map as the
  // table's states.
  Register(QFSMAnimatorEnum::TestFancy);
}

}  // namespace Match
