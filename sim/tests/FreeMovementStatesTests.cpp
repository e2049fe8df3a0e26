#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "platform/simfw/physics/CharacterMover.h"
#include "sim/bots/BotInput.h"
#include "sim/io/Events.h"
#include "sim/io/Input.h"
#include "sim/match/PlayerState.h"
#include "sim/match/TimerManager.h"
#include "sim/states/QFSMAnimatorStateTable.h"
#include "sim/tests/RoleTestMatch.h"

namespace Sim {
namespace {

using Testing::AtBearing;
using Testing::Dec;
using Testing::RoleTestMatch;
using S = QFSMAnimatorEnum;

// Who acts in a case: the role under test while slot 0 holds the ball, the same with the ball loose
// in its reach, or slot 0 with the ball.
enum class Setup { Role, BallAhead, Holder };

struct IntentCase {
  const char* name;
  Setup setup;
  void (*want)(PlayerState&);
  S asked;  // the state the tick asks for; the setup makes its guard accept
};

void Set(PlayerState& want, SimBool PlayerState::*flag) { want.*flag = SimBool::From(true); }

// Four roles in play: slots 0, 1 red, 2, 3 blue. Slot 0 holds the ball at the origin; slot 1, the
// role under test, stands at (-6, 0, 0) facing +Z.
class FreeMovementTest : public ::testing::Test {
 protected:
  static constexpr int kRole = 1;

  void SetUp() override {
    match.Start();
    match.Game().openBall = SimBool::From(true);
    match.Place(0, {});
    match.Place(kRole, kAt);
    match.Place(2, {Dec(6), {}, {}});
    match.Place(3, {{}, {}, Dec(-8)});
  }
  PlayerState& Want(int slot = kRole) { return match.Intents(slot); }
  simfw::CharacterMover& Mover(int slot = kRole) { return match.Mover(slot); }
  simfw::SimTransform& Self() { return match.Transform(match.Role(kRole)); }
  RoleRuntimeData& Data(int slot = kRole) { return match.Base(slot).roleRuntimeData; }
  // Puts the role into `state` (for the holder, the ball goes along with it).
  void Enter(S state, int slot = kRole) {
    if (match.Machine(slot).currentState != state) {
      ASSERT_TRUE(match.Machine(slot).ChangeState(match.Frame(), state));
    }
  }
  // One tick of the role's state on the current frame, without the rest of the match.
  void Tick(int slot = kRole) { match.Machine(slot).Update(match.Frame()); }
  // A loose ball at rest `distance` straight ahead of the role under test, moving at `speed`.
  void LooseBallAhead(double distance, double speed = 0) {
    match.LooseBall();
    match.Ball().position = kAt + AtBearing(distance, 0, 0.11);
    match.BallBody().velocity = {{}, {}, Dec(speed)};
  }
  bool TimerRuns(SlotTimer timer, int slot = kRole) {
    return TimerManager::GetInstance(match.Frame())->IsRun(match.Frame(), TimerName::ForSlot(timer, slot));
  }

  // Each case from `from`: one tick with the case's intents only, which asks for the case's state
  // and ends before any turn or step (a state of a family not in the state table yet is refused:
  // the role stays). Leaving the sprint (not into the dribble sprint) swaps the drain for the
  // refill.
  void ExpectOutcomes(S from, std::span<const IntentCase> cases) {
    for (const IntentCase& c : cases) {
      SCOPED_TRACE(c.name);
      const int slot = c.setup == Setup::Holder ? 0 : kRole;
      match.LooseBall();
      match.Base(0).PickBall(match.Frame(), true);
      match.Base(0).BindBall(match.Frame(), true);
      if (c.setup == Setup::BallAhead) LooseBallAhead(0.6);
      Enter(from, slot);
      Want(slot) = PlayerState{};
      c.want(Want(slot));
      const simfw::SimTransform before = match.Transform(match.Role(slot));
      Tick(slot);
      const S now = match.Machine(slot).currentState;
      EXPECT_EQ(now, FindQFSMAnimatorStateOps(c.asked)->registered ? c.asked : from);
      EXPECT_EQ(match.Transform(match.Role(slot)).position, before.position);
      EXPECT_EQ(match.Transform(match.Role(slot)).rotation, before.rotation);
      if (from == S::Run && now != S::Run && now != S::HoldBallRunReady) {
        EXPECT_FALSE(TimerRuns(SlotTimer::RunNeedPower, slot));
        EXPECT_TRUE(TimerRuns(SlotTimer::RunPowerResume, slot));
      }
      match.Machine(slot).ChangeState(match.Frame(), S::Idle);
    }
  }

  const SimVector3 kAt{Dec(-6), {}, {}};
  const SimVector3 kStick{{}, {}, SimFixed::kOne};
  RoleTestMatch match{4};
};

class QFSMAnimatorStateIdleTest : public FreeMovementTest {};

// Scripted input: red's slot 1 sprints at a loose ball lying ahead and takes it on the run, spending
// sprint power on the way and refilled on winning the ball; its team-mate then calls for it, once.
TEST_F(QFSMAnimatorStateIdleTest, ScriptedSprintTakesALooseBallAndATeamMateCallsForIt) {
  LooseBallAhead(3);
  Input sprint{};
  sprint.Run = SimBool::From(true);
  sprint.MoveDir = Bots::StickFor(match.Game(), TeamFlag::RedTeam, kStick);
  match.Driver().SetInput(kRole, sprint);
  match.Driver().Step();
  EXPECT_EQ(match.Machine(kRole).currentState, S::Run);
  SimFixed lowest = Data().runPower;
  for (int tick = 0; tick < 30 && !match.Base(kRole).HasBall(); ++tick) {
    match.Driver().Step();
    lowest = std::min(lowest, Data().runPower);
  }
  ASSERT_TRUE(match.Base(kRole).HasBall());
  EXPECT_TRUE(Data().bindBall);
  EXPECT_EQ(match.Game().footballRight, kRole);
  EXPECT_LT(lowest, Data().runMaxPower);
  EXPECT_EQ(Data().runPower, Data().runMaxPower);  // won from slot 0
  EXPECT_EQ(match.Machine(kRole).currentState, S::HoldBallRunReady);
  EXPECT_EQ(match.Machine(kRole).afterState, S::Run);

  Input call{};
  call.GiveMeBall = simfw::SimButton::FromHeld(true);
  match.Driver().SetInput(0, call);
  match.Driver().Step();
  const auto calls = match.Driver().EventsOf<EventGiveMeBall>();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].playerRef, 0);
  EXPECT_EQ(calls[0].playerId, match.Base(kRole).playerId);
  EXPECT_TRUE(calls[0].show);
  bool gesture = false;
  for (const auto& change : match.Driver().EventsOf<EventFSMAnimator>()) {
    gesture = gesture || (change.playerRef.Index() == 0 && change.state == static_cast<int>(S::GiveMeBall));
  }
  EXPECT_TRUE(gesture);
  EXPECT_EQ(match.Machine(0).currentState, S::Idle);  // the call is a gesture, not a state
  EXPECT_EQ(Data(0).giveMeBallCDTime, SimFixed::kZero);
  match.Driver().Step();  // held on: the cooldown runs
  EXPECT_TRUE(match.Driver().EventsOf<EventGiveMeBall>().empty());
}

// The first intent that applies wins; a refused action leaves the role standing, lower intents
// untried. A sprint refused for low power walks instead.
TEST_F(QFSMAnimatorStateIdleTest, TheFirstIntentThatAppliesWins) {
  const auto stick = [](PlayerState& w) { w.moveDir = {{}, {}, SimFixed::kOne}; };
  const IntentCase cases[] = {
      {"tackle before all", Setup::Role,
       [](PlayerState& w) { Set(w, &PlayerState::tackles), Set(w, &PlayerState::saveBall), w.moveDir.z = SimFixed::kOne; },
       S::TacklesOnStart},
      {"shield without the ball", Setup::BallAhead,
       [](PlayerState& w) { Set(w, &PlayerState::saveBall), Set(w, &PlayerState::controlBall), w.run = SimBool::From(true); },
       S::Idle},
      {"trap before a one-touch", Setup::BallAhead,
       [](PlayerState& w) { Set(w, &PlayerState::controlBall), Set(w, &PlayerState::onePassBall); }, S::ControlBall},
      {"one-touch pass", Setup::Role,
       [](PlayerState& w) { Set(w, &PlayerState::onePassBall), Set(w, &PlayerState::oneTripBall); },
       S::OnePassBallReady},
      {"one-touch knock-on before a knock-on", Setup::Role,
       [](PlayerState& w) { Set(w, &PlayerState::oneTripBall), Set(w, &PlayerState::tripBall); },
       S::OneTripBallReady},
      {"knock-on before a shot", Setup::Holder,
       [](PlayerState& w) { Set(w, &PlayerState::tripBall), Set(w, &PlayerState::shootBall); }, S::TripBallReady},
      {"steal before a shot", Setup::Role,
       [](PlayerState& w) { Set(w, &PlayerState::grabBall), Set(w, &PlayerState::shootBall); }, S::GrabBallReady},
      {"shot before moving", Setup::Holder,
       [](PlayerState& w) { Set(w, &PlayerState::shootBall), w.moveDir.z = SimFixed::kOne; }, S::ShootBallReady},
      {"walk", Setup::Role, stick, S::Walk},
      {"sprint", Setup::Role, [](PlayerState& w) { w.run = SimBool::From(true); }, S::Run},
      {"dribble", Setup::Holder, stick, S::HoldBallWalk},
      {"dribble sprint", Setup::Holder, [](PlayerState& w) { w.run = SimBool::From(true); }, S::HoldBallRunReady},
      {"pick-up before the chase", Setup::BallAhead, [](PlayerState& w) { Set(w, &PlayerState::trackBall); },
       S::ControlBall},
      {"chase", Setup::Role, [](PlayerState& w) { Set(w, &PlayerState::trackBall); }, S::TrackBallRun},
  };
  ExpectOutcomes(S::Idle, cases);
}

TEST_F(QFSMAnimatorStateIdleTest, ASprintRefusedForLowPowerWalks) {
  for (const int slot : {kRole, 0}) {
    SCOPED_TRACE(slot);
    Data(slot).runPower = Dec(1);  // below runMinPower and holdBallRunMinPower (2)
    Want(slot).run = SimBool::From(true);
    Want(slot).moveDir = kStick;
    Tick(slot);
    EXPECT_EQ(match.Machine(slot).currentState, slot == 0 ? S::HoldBallWalk : S::Walk);
    EXPECT_EQ(match.Machine(slot).afterState, S::Idle);
  }
  // Walking on with the button held and the stick centred goes along the forward.
  Want().moveDir = {};
  const SimVector3 before = Self().position;
  Tick();
  EXPECT_EQ(match.Machine(kRole).currentState, S::Walk);
  EXPECT_EQ(Mover().velocity, (SimVector3{{}, {}, Data().moverSpeedWalk}));
  EXPECT_GT(Self().position.z, before.z);
}

TEST_F(QFSMAnimatorStateIdleTest, ALooseBallInReachIsTakenBeforeCallingOrChasing) {
  LooseBallAhead(0.6);
  Want().trackBall = SimBool::From(true);
  match.Base(kRole).roleCanPickBall = SimBool{};  // not allowed: the chase is asked for instead
  Tick();
  EXPECT_EQ(match.Machine(kRole).currentState, S::TrackBallRun);
  Enter(S::Idle);
  match.Base(kRole).roleCanPickBall = SimBool::From(true);
  Tick();
  EXPECT_EQ(match.Machine(kRole).currentState, S::ControlBall);
}

class QFSMAnimatorStateWalkTest : public FreeMovementTest {
 protected:
  void SetUp() override {
    FreeMovementTest::SetUp();
    Want().moveDir = kStick;
    Enter(S::Walk);
  }
};

TEST_F(QFSMAnimatorStateWalkTest, WalksAlongTheStickFacingItAtOnceAtItsDeflection) {
  Want().moveDir = {Dec(0.5), {}, {}};
  const SimVector3 before = Self().position;
  Tick();
  EXPECT_EQ(match.Machine(kRole).currentState, S::Walk);
  EXPECT_EQ(Self().rotation, SimQuaternion::LookRotation(SimVector3::kRight));
  EXPECT_EQ(Mover().velocity, (SimVector3{Data().moverSpeedWalk / 2, {}, {}}));
  EXPECT_GT(Self().position.x, before.x);
}

TEST_F(QFSMAnimatorStateWalkTest, SprintsActsStopsOrDribblesByPriority) {
  const IntentCase cases[] = {
      {"sprint before all", Setup::Role,
       [](PlayerState& w) { w.run = SimBool::From(true), Set(w, &PlayerState::tackles); }, S::Run},
      {"tackle", Setup::BallAhead,
       [](PlayerState& w) { Set(w, &PlayerState::tackles), Set(w, &PlayerState::controlBall); }, S::TacklesOnStart},
      {"trap before a steal", Setup::BallAhead,
       [](PlayerState& w) { Set(w, &PlayerState::controlBall), Set(w, &PlayerState::grabBall); }, S::ControlBall},
      {"steal before a one-touch", Setup::Role,
       [](PlayerState& w) { Set(w, &PlayerState::grabBall), Set(w, &PlayerState::onePassBall); }, S::GrabBallReady},
      {"one-touch pass before a knock-on", Setup::Role,
       [](PlayerState& w) { Set(w, &PlayerState::onePassBall), Set(w, &PlayerState::oneTripBall); },
       S::OnePassBallReady},
      {"a shot is not a walking action", Setup::Role, [](PlayerState& w) { Set(w, &PlayerState::shootBall); },
       S::Idle},
      {"holder dribbles", Setup::Holder, [](PlayerState& w) { w.moveDir.z = SimFixed::kOne; }, S::HoldBallWalk},
  };
  ExpectOutcomes(S::Walk, cases);
}

TEST_F(QFSMAnimatorStateWalkTest, ASlowLooseBallGoesOntoTheFootAFastOneIsTrapped) {
  LooseBallAhead(0.6, 3);
  Tick();
  EXPECT_EQ(match.Machine(kRole).currentState, S::HoldBallWalk);
  EXPECT_TRUE(match.Base(kRole).HasBall());
  EXPECT_TRUE(Data().bindBall);
  EXPECT_EQ(match.Game().footballRight, kRole);
  EXPECT_EQ(match.BallBody().velocity, SimVector3{});

  Enter(S::Idle);
  Enter(S::Walk);
  LooseBallAhead(0.6, 7);  // faster than noContorlPickBallMinV (6)
  const SimVector3 before = Self().position;
  Tick();
  // The trap owns the ball at once and stops it dead; it is glued later in the trap.
  EXPECT_EQ(match.Machine(kRole).currentState, S::ControlBall);
  EXPECT_TRUE(match.Base(kRole).HasBall());
  EXPECT_FALSE(Data().bindBall);
  EXPECT_EQ(match.BallBody().velocity, SimVector3{});
  EXPECT_EQ(Self().position, before);
}

// Starting the chase walks on in the same tick, at the chase's speed.
TEST_F(QFSMAnimatorStateWalkTest, AChaseStartedWhileWalkingStepsOnceAtTheChaseSpeed) {
  Want().trackBall = SimBool::From(true);
  const SimVector3 before = Self().position;
  Tick();
  EXPECT_EQ(match.Machine(kRole).currentState, S::TrackBallRun);
  EXPECT_EQ(Mover().velocity, kStick * Data().moverSpeedTrackBallRun);
  EXPECT_GT(Self().position.z, before.z);
}

class QFSMAnimatorStateRunTest : public FreeMovementTest {
 protected:
  void SetUp() override {
    FreeMovementTest::SetUp();
    Want().run = SimBool::From(true);
    Enter(S::Run);
  }
};

TEST_F(QFSMAnimatorStateRunTest, RunsWhereItFacesWhileTheFacingFollowsTheStick) {
  Want().moveDir = {SimFixed::kOne, {}, {}};
  const SimVector3 before = Self().position;
  Tick();
  const SimVector3 forward = Self().rotation * SimVector3::kForward;
  const SimFixed turned = SimVector3::Angle(SimVector3::kForward, forward);
  EXPECT_GT(turned, Dec(10));  // a third of the way at rate 10 and 1/30 s
  EXPECT_LT(turned, Dec(60));
  EXPECT_EQ(Mover().velocity, forward * Data().moverSpeedRun);
  const SimVector3 step = Self().position - before;
  EXPECT_LT(SimVector3::Angle(step, forward), Dec(1));
}

TEST_F(QFSMAnimatorStateRunTest, AnActionOrStopEndsTheTickWithoutTurnOrStep) {
  const IntentCase cases[] = {
      {"tackle before all", Setup::Role,
       [](PlayerState& w) { w.run = SimBool::From(true), Set(w, &PlayerState::tackles), Set(w, &PlayerState::grabBall); },
       S::TacklesOnStart},
      {"steal before a trap", Setup::BallAhead,
       [](PlayerState& w) { w.run = SimBool::From(true), Set(w, &PlayerState::grabBall), Set(w, &PlayerState::controlBall); },
       S::GrabBallReady},
      {"trap before a one-touch", Setup::BallAhead,
       [](PlayerState& w) { w.run = SimBool::From(true), Set(w, &PlayerState::controlBall), Set(w, &PlayerState::oneTripBall); },
       S::ControlBall},
      {"knock-on before a pass", Setup::Role,
       [](PlayerState& w) { w.run = SimBool::From(true), Set(w, &PlayerState::oneTripBall), Set(w, &PlayerState::onePassBall); },
       S::OneTripBallReady},
      {"released, stick held", Setup::Role, [](PlayerState& w) { w.moveDir.x = SimFixed::kOne; }, S::Walk},
      {"released, stick centred", Setup::Role, [](PlayerState&) {}, S::Idle},
  };
  ExpectOutcomes(S::Run, cases);
}

TEST_F(QFSMAnimatorStateRunTest, SprintingDrainsOneStepPerDrainTickThenWalks) {
  const SimFixed step = Data().runNeedPowerStepTime / Data().runNeedPowerTime * Data().runNeedPower;
  Input sprint{};  // red's stick forward (+Z) with the sprint held, from the first tick on
  sprint.Run = SimBool::From(true);
  sprint.MoveDir = {SimFixed{}, SimFixed::kOne};
  match.Driver().SetInput(kRole, sprint);
  std::vector<SimFixed> spent;
  SimFixed last = Data().runPower;
  int ticks = 0;
  while (match.Machine(kRole).currentState == S::Run && ticks < 200) {
    match.Driver().Step();
    ++ticks;
    if (Data().runPower != last) spent.push_back(last - Data().runPower);
    last = Data().runPower;
    EXPECT_FALSE(TimerRuns(SlotTimer::RunPowerResume) && match.Machine(kRole).currentState == S::Run);
  }
  // 6 of power at 0.99998 a step: six whole steps, the remainder clamped to 0, and the next drain
  // tick, finding nothing left, walks.
  ASSERT_EQ(spent.size(), 7u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(spent[i], step);
  EXPECT_GT(spent[6], SimFixed::kZero);
  EXPECT_LT(spent[6], step);
  EXPECT_EQ(match.Machine(kRole).currentState, S::Walk);
  EXPECT_EQ(Data().runPower, SimFixed::kZero);
  // Each drain waits for its timer (0.09999 s: 4 ticks at 30 per second).
  EXPECT_EQ(ticks, 8 * 4);
  // Walking refills, and the sprint is refused until runMinPower is back.
  EXPECT_TRUE(TimerRuns(SlotTimer::RunPowerResume));
  EXPECT_FALSE(TimerRuns(SlotTimer::RunNeedPower));
  while (Data().runPower < Data().runMinPower) {
    EXPECT_EQ(match.Machine(kRole).currentState, S::Walk);
    match.Driver().Step();
  }
  match.Driver().Step();
  EXPECT_EQ(match.Machine(kRole).currentState, S::Run);
}

TEST_F(QFSMAnimatorStateRunTest, TakingASlowBallOnTheRunKeepsTheDrainIntoTheDribbleSprint) {
  Data().runPower = Dec(4);
  LooseBallAhead(0.6);
  Want().moveDir = kStick;
  Tick();
  EXPECT_TRUE(match.Base(kRole).HasBall());
  EXPECT_EQ(Data().runPower, Data().runMaxPower);  // won from slot 0
  EXPECT_EQ(match.Machine(kRole).currentState, S::HoldBallRunReady);
  EXPECT_TRUE(TimerRuns(SlotTimer::RunNeedPower));
  EXPECT_FALSE(TimerRuns(SlotTimer::RunPowerResume));
}

// The chase begins from the run and the run's tick goes on: the drain timer has stopped, so nothing
// is drained, and the step is at the chase's speed.
TEST_F(QFSMAnimatorStateRunTest, AChaseStartedOnTheRunStepsOnceAtTheChaseSpeed) {
  Want().trackBall = SimBool::From(true);
  Want().moveDir = kStick;
  const SimFixed power = Data().runPower;
  const SimVector3 before = Self().position;
  Tick();
  EXPECT_EQ(match.Machine(kRole).currentState, S::TrackBallRun);
  EXPECT_FALSE(TimerRuns(SlotTimer::RunNeedPower));
  EXPECT_EQ(Data().runPower, power);
  EXPECT_EQ(Mover().velocity, kStick * Data().moverSpeedTrackBallRun);
  EXPECT_GT(Self().position.z, before.z);
}

}  // namespace
}  // namespace Sim
