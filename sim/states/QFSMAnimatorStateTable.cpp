/*
 * Builds the array that leads from a state number to the functions run for that state. MakeTable
 * fills it in three ways: Allow() for states that need no code, Refuse() for states that may not
 * be entered, and Of() for states with a class, which collects whichever operations that class
 * offers. FindQFSMAnimatorStateOps later reads the array by the same number, so a new state needs
 * its enum value, its header and its entry here. The table is const and holds nothing about a
 * role; what differs between roles comes in through the RoleStateContext argument.
 */
#include "sim/states/QFSMAnimatorStateTable.h"

#include <array>
#include <cstddef>

#include "sim/states/QFSMAnimatorStateBeGrabBall.h"
#include "sim/states/QFSMAnimatorStateBeTacklesOnExit.h"
#include "sim/states/QFSMAnimatorStateBeTacklesOnStart.h"
#include "sim/states/QFSMAnimatorStateBeTacklesOnStay.h"
#include "sim/states/QFSMAnimatorStateControlBall.h"
#include "sim/states/QFSMAnimatorStateGrabBall.h"
#include "sim/states/QFSMAnimatorStateGrabBallReady.h"
#include "sim/states/QFSMAnimatorStateHoldBallRun.h"
#include "sim/states/QFSMAnimatorStateHoldBallRunReady.h"
#include "sim/states/QFSMAnimatorStateHoldBallWalk.h"
#include "sim/states/QFSMAnimatorStateIdle.h"
#include "sim/states/QFSMAnimatorStateInterceptionOnExit.h"
#include "sim/states/QFSMAnimatorStateInterceptionOnStart.h"
#include "sim/states/QFSMAnimatorStateMinControlBall.h"
#include "sim/states/QFSMAnimatorStateOnePassBall.h"
#include "sim/states/QFSMAnimatorStateOneTripBall.h"
#include "sim/states/QFSMAnimatorStatePickBallBase.h"
#include "sim/states/QFSMAnimatorStateRun.h"
#include "sim/states/QFSMAnimatorStateSaveBall.h"
#include "sim/states/QFSMAnimatorStateShootBallBase.h"
#include "sim/states/QFSMAnimatorStateShootBallReady.h"
#include "sim/states/QFSMAnimatorStateTacklesOnExit.h"
#include "sim/states/QFSMAnimatorStateTacklesOnStart.h"
#include "sim/states/QFSMAnimatorStateTacklesOnStay.h"
#include "sim/states/QFSMAnimatorStateTestFancy.h"
#include "sim/states/QFSMAnimatorStateTrackBallRun.h"
#include "sim/states/QFSMAnimatorStateTrackBallWalk.h"
#include "sim/states/QFSMAnimatorStateTripBall.h"
#include "sim/states/QFSMAnimatorStateTripBallReady.h"
#include "sim/states/QFSMAnimatorStateWalk.h"

namespace Sim {

namespace {

using Ops = QFSMAnimatorStateOps;
using S = QFSMAnimatorEnum;

// Each entry is placed by its enum value, so the order of the lines does not matter unless a state
// is set twice, when the last one wins. Of() also finds inherited functions:
// QFSMAnimatorStatePickBallRun declares nothing itself, yet gets Start from
// QFSMAnimatorStatePickBallBase and Update from QFSMAnimatorStatePickBallWalk, and with no
// ChangeState its guard stays null, which accepts. Functions are matched by name, so a renamed
// Update would silently leave the tick empty, while a wrong signature stops the build.
constexpr auto MakeTable() {
  std::array<Ops, kQFSMAnimatorStateCount> table{};
  const auto set = [&](S state, Ops ops) { table[static_cast<std::size_t>(state)] = ops; };
  // States without a class of their own.
  set(S::None, Ops::Allow());
  set(S::PickBallBackOnStay, Ops::Allow());
  set(S::InterceptionOnStay, Ops::Allow());
  // Registered with a guard that returns false for every role, which keeps these states distinct
  // from one that was left out of the table.
  for (S refused : {S::ShootHighBallForward, S::GiveMeBall, S::MinGrabBallReady, S::ControlBallChest,
                    S::ControlBallHead}) {
    set(refused, Ops::Refuse());
  }
  set(S::Idle, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateIdle>());
  set(S::Walk, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateWalk>());
  set(S::Run, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateRun>());
  set(S::HoldBallWalk, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateHoldBallWalk>());
  set(S::PickBallWalk, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStatePickBallWalk>());
  set(S::PickBallRun, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStatePickBallRun>());
  set(S::PickBallForward, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStatePickBallForward>());
  set(S::PickBallForwardLeft, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStatePickBallForwardLeft>());
  set(S::PickBallForwardRight, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStatePickBallForwardRight>());
  set(S::PickBallBackOnStart, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStatePickBallBackOnStart>());
  set(S::PickBallBackOnExit, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStatePickBallBackOnExit>());
  set(S::TrackBallWalk, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateTrackBallWalk>());
  set(S::TrackBallRun, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateTrackBallRun>());
  set(S::MinControlBall, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateMinControlBall>());
  set(S::ControlBall, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateControlBall>());
  set(S::HoldBallRunReady, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateHoldBallRunReady>());
  set(S::HoldBallRun, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateHoldBallRun>());
  set(S::SaveBall, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateSaveBall>());
  set(S::TestFancy, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateTestFancy>());
  set(S::TacklesOnStart, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateTacklesOnStart>());
  set(S::TacklesOnStay, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateTacklesOnStay>());
  set(S::TacklesOnExit, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateTacklesOnExit>());
  set(S::BeTacklesOnStart, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateBeTacklesOnStart>());
  set(S::BeTacklesOnStay, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateBeTacklesOnStay>());
  set(S::BeTacklesOnExit, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateBeTacklesOnExit>());
  set(S::GrabBallReady, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateGrabBallReady>());
  set(S::GrabBall, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateGrabBall>());
  set(S::BeGrabBall, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateBeGrabBall>());
  set(S::InterceptionOnStart, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateInterceptionOnStart>());
  set(S::InterceptionOnExit, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateInterceptionOnExit>());
  set(S::OnePassBallReady, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateOnePassBall>());
  set(S::ShootBallReady, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateShootBallReady>());
  // The four shots get identical operations, so a change to their class reaches all of them at
  // once.
  for (S shot : {S::ShootBallForward, S::ShootBallForwardLeft, S::ShootBallForwardRight, S::ShootBallBack}) {
    set(shot, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateShootBallBase>());
  }
  set(S::OneTripBallReady, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateOneTripBall>());
  set(S::TripBallReady, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateTripBallReady>());
  set(S::TripBall, Ops::Of<Custom::Logic::FSMAnimator::QFSMAnimatorStateTripBall>());
  // A state not set above keeps registered false and null operations, and the build does not point
  // it out.
  return table;
}

}  // namespace

// constinit rejects the definition unless MakeTable can be evaluated at compile time, so the table
// is ready before any dynamic initialiser runs. The extern declaration in the header gives this
// const array external linkage, so that include has to stay.
constinit const std::array<QFSMAnimatorStateOps, kQFSMAnimatorStateCount> kQFSMAnimatorStateTable =
    MakeTable();

}  // namespace Sim
