#include <gtest/gtest.h>

#include "platform/simfw/physics/SimCollider.h"
#include "sim/bots/BotInput.h"
#include "sim/data/ClipData.h"
#include "sim/fsm/QFSMAnimatorState.h"
#include "sim/io/Input.h"
#include "sim/io/Signals.h"
#include "sim/setup/MatchData.h"
#include "sim/tests/RoleTestMatch.h"

namespace Sim {
namespace {

using Testing::Dec;
using S = QFSMAnimatorEnum;

// One player's stick, as the world direction it moves the role along, and buttons.
struct Controls {
  double x = 0;
  double z = 0;
  bool run = false;
  bool save = false;
  bool shoot = false;
};

// Two roles in play: slot 0 (red) holds the ball at the centre, slot 1 (blue) stands far away.
class DribbleMatch : public Testing::RoleTestMatch {
 public:
  DribbleMatch() : RoleTestMatch(2) {
    Start();
    Game().openBall = SimBool::From(true);
    Place(1, {Dec(12), {}, Dec(12)});
  }

  // Holds a player's controls for `ticks` ticks.
  void Play(int slot, const Controls& controls, int ticks = 1) {
    Input input{};
    input.MoveDir =
        Bots::StickFor(Game(), Base(slot).teamFlag, {Dec(controls.x), SimFixed{}, Dec(controls.z)});
    input.Run = SimBool::From(controls.run);
    input.saveBall = SimBool::From(controls.save);
    input.shootBall = SimBool::From(controls.shoot);
    Driver().SetInput(slot, input);
    Driver().Steps(ticks);
  }
  [[nodiscard]] SimFixed BallOffFoot(int slot) {
    return SimVector3::Distance(Ball().position, Base(slot).GetBindBallPoint(Frame()));
  }
};

const Controls kForward{.z = 1};
const Controls kSprint{.z = 1, .run = true};

TEST(QFSMAnimatorStateHoldBallRunReady, SprintSpendsPowerPerDrainTickThenFallsBackToTheWalkingDribble) {
  DribbleMatch m;
  m.Play(0, kSprint);
  ASSERT_EQ(m.State(0), S::HoldBallRunReady);
  EXPECT_EQ(m.StateChanges(), (std::vector<int>{5}));
  EXPECT_EQ(m.BallStates(), (std::vector<int>{4}));
  EXPECT_TRUE(m.TimerRuns(0, SlotTimer::HoldBallRunNeedPower));
  EXPECT_FALSE(m.TimerRuns(0, SlotTimer::RunPowerResume));

  const RoleRuntimeData& data = m.Base(0).roleRuntimeData;
  const SimFixed step = data.holdBallRunNeedPowerStepTime / data.holdBallRunNeedPowerTime * data.holdBallRunNeedPower;
  SimFixed power = data.runPower;
  int drains = 0;
  for (int tick = 0; tick < 90 && m.State(0) == S::HoldBallRunReady; ++tick) {
    const SimFixed z = m.Transform(m.Role(0)).position.z;
    m.Play(0, kSprint);
    if (data.runPower != power) {
      EXPECT_EQ(power - data.runPower, SimFixed::Min(step, power));
      power = data.runPower;
      ++drains;
    }
    if (m.State(0) != S::HoldBallRunReady) break;
    EXPECT_EQ(m.Mover(0).velocity, (SimVector3{SimFixed{}, SimFixed{}, data.moverSpeedHoldBallRun}));
    EXPECT_GT(m.Transform(m.Role(0)).position.z, z);
    EXPECT_EQ(m.Intents(0).holdBallCurrentSpeed, data.moverSpeedHoldBallRun);
    EXPECT_LT(m.BallOffFoot(0), Dec(0.3));
  }
  // Empty at a drain tick: back to the walking dribble, the refill restarted.
  EXPECT_EQ(m.State(0), S::HoldBallWalk);
  EXPECT_EQ(data.runPower, SimFixed::kZero);
  EXPECT_EQ(drains, 3);  // 6 at two a step
  EXPECT_FALSE(m.TimerRuns(0, SlotTimer::HoldBallRunNeedPower));
  EXPECT_TRUE(m.TimerRuns(0, SlotTimer::RunPowerResume));
  // Too little power to sprint again: the sprint button keeps the walking pace.
  m.Play(0, kSprint, 2);
  EXPECT_EQ(m.State(0), S::HoldBallWalk);
  EXPECT_EQ(m.Mover(0).velocity.Magnitude(), data.moverSpeedHoldBallWalk);
  EXPECT_TRUE(m.Base(0).HasBall());
}

TEST(QFSMAnimatorStateHoldBallRunReady, ReleasingTheSprintStopsOrWalksOnAndRestartsTheRefill) {
  const struct {
    Controls released;
    S expected;
  } cases[] = {{{}, S::Idle}, {kForward, S::HoldBallWalk}};
  for (const auto& c : cases) {
    DribbleMatch m;
    m.Play(0, kSprint, 2);
    ASSERT_EQ(m.State(0), S::HoldBallRunReady);
    m.Base(0).roleRuntimeData.runPower = Dec(5);  // short of full, so the refill keeps running
    m.Play(0, c.released);
    EXPECT_EQ(m.State(0), c.expected);
    EXPECT_EQ(m.StateChanges(), (std::vector<int>{static_cast<int>(c.expected)}));
    EXPECT_FALSE(m.TimerRuns(0, SlotTimer::HoldBallRunNeedPower));
    EXPECT_TRUE(m.TimerRuns(0, SlotTimer::RunPowerResume));
  }
}

// A shot from either dribble is the instant kick, taken at its clip's trigger. The walking dribble
// still steps, at speed 0; the sprint ends its tick there, so neither the sprint button nor its
// release replaces the kick.
TEST(QFSMAnimatorStateHoldBallRunReady, AShotIsNotReplacedByTheSprintsLaterSteps) {
  const struct {
    const char* name;
    Controls start, shot;
    S from;
  } cases[] = {
      {"walking", kForward, {.z = 1, .shoot = true}, S::HoldBallWalk},
      {"sprint released, stick centred", kSprint, {.shoot = true}, S::HoldBallRunReady},
      {"sprint released, stick held", kSprint, {.z = 1, .shoot = true}, S::HoldBallRunReady},
      {"sprint held", kSprint, {.z = 1, .run = true, .shoot = true}, S::HoldBallRunReady},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DribbleMatch m;
    m.Play(0, c.start, 2);
    ASSERT_EQ(m.State(0), c.from);
    const SimVector3 at = m.Transform(m.Role(0)).position;
    m.Play(0, c.shot);
    EXPECT_EQ(m.State(0), S::OnePassBallReady);
    EXPECT_EQ(m.StateChanges(), (std::vector<int>{7}));
    EXPECT_EQ(m.Mover(0).maxSpeed, SimFixed::kZero);
    EXPECT_EQ(m.Transform(m.Role(0)).position, at);
    // The kick follows at the clip's trigger (0.2 s in: the seventh tick).
    m.Play(0, {}, 6);
    EXPECT_TRUE(m.Base(0).HasBall());
    m.Play(0, {});
    EXPECT_FALSE(m.Base(0).HasBall());
    EXPECT_EQ(m.Game().footballRight, -1);
    EXPECT_GT(m.BallBody().velocity.Magnitude(), SimFixed::FromInt(1));
  }
}

// The walking dribble turns to the stick and walks at full pace along its new forward; the sprint
// goes along the stick itself, as fast as it is deflected.
TEST(QFSMAnimatorStateHoldBallWalk, TheWalkFacesTheStickWhileTheSprintFollowsItsDeflection) {
  const struct {
    bool run;
    S state;
    double pace;  // of the state's speed
  } cases[] = {{false, S::HoldBallWalk, 1}, {true, S::HoldBallRunReady, 0.5}};
  for (const auto& c : cases) {
    DribbleMatch m;
    const Controls halfRight{.x = 0.5, .run = c.run};
    m.Play(0, halfRight, 2);
    ASSERT_EQ(m.State(0), c.state);
    const RoleRuntimeData& data = m.Base(0).roleRuntimeData;
    const SimFixed speed = c.run ? data.moverSpeedHoldBallRun : data.moverSpeedHoldBallWalk;
    const SimVector3 velocity = m.Mover(0).velocity;
    EXPECT_LT(SimFixed::Abs(velocity.x - speed * Dec(c.pace)), Dec(0.001)) << QFSMAnimatorName(c.state);
    EXPECT_EQ(velocity.z, SimFixed{});
    const SimVector3 forward = m.Transform(m.Role(0)).rotation * SimVector3::kForward;
    EXPECT_LT(SimVector3::Distance(forward, SimVector3{SimFixed::kOne, {}, {}}), Dec(0.001));
  }
}

TEST(QFSMAnimatorStateSaveBall, OnlyTheHolderShieldsUntilTheButtonIsReleasedOrTheBallIsLost) {
  {
    DribbleMatch m;
    m.Play(1, {.save = true});  // without the ball: refused, nothing else tried
    EXPECT_EQ(m.State(1), S::Idle);
    EXPECT_TRUE(m.StateChanges().empty());
    m.Play(0, {.save = true});
    EXPECT_EQ(m.State(0), S::SaveBall);
    EXPECT_EQ(m.StateChanges(), (std::vector<int>{42}));
    EXPECT_EQ(m.BallStates(), (std::vector<int>{4}));
    // Held: the role stands shielding, whatever the stick and the sprint button say.
    const SimVector3 at = m.Transform(m.Role(0)).position;
    m.Play(0, {.z = 1, .run = true, .save = true}, 10);
    EXPECT_EQ(m.State(0), S::SaveBall);
    EXPECT_EQ(m.Transform(m.Role(0)).position, at);
  }
  const struct {
    Controls next;
    double power;
    bool ballLost;
    S expected;
  } cases[] = {
      {{}, 6, false, S::Idle},
      {kForward, 6, false, S::HoldBallWalk},
      {kSprint, 6, false, S::HoldBallRunReady},
      {kSprint, 1, false, S::HoldBallWalk},  // too little power for the sprint
      {{.z = 1, .save = true}, 6, true, S::Idle},
  };
  for (const auto& c : cases) {
    DribbleMatch m;
    m.Play(0, {.save = true});
    ASSERT_EQ(m.State(0), S::SaveBall);
    m.Base(0).roleRuntimeData.runPower = Dec(c.power);
    if (c.ballLost) m.LooseBall();
    m.Play(0, c.next);
    EXPECT_EQ(m.State(0), c.expected) << QFSMAnimatorName(c.expected) << " power " << c.power;
    EXPECT_EQ(m.Base(0).HasBall(), !c.ballLost);
  }
}

TEST(QFSMAnimatorStateHoldBallRun, ThePickUpSprintTakesTheLooseBallInReachAndCarriesOn) {
  enum class Ball { Held, InReach, OutOfReach };
  const struct {
    Ball ball;
    Controls controls;
    S expected;
    bool refill;  // the refill timer runs afterwards
  } cases[] = {
      {Ball::Held, {}, S::Idle, true},
      {Ball::OutOfReach, kSprint, S::HoldBallRun, false},
      {Ball::InReach, {}, S::Idle, true},
      {Ball::InReach, kForward, S::HoldBallWalk, true},
      {Ball::InReach, kSprint, S::HoldBallRunReady, false},  // the sprint goes on without a refill
  };
  for (const auto& c : cases) {
    DribbleMatch m;
    simfw::Frame& frame = m.Frame();
    if (c.ball != Ball::Held) {
      // Slot 1 held the ball last, so taking it again refills no sprint power.
      m.LooseBall();
      m.Base(1).PickBall(frame, true);
      m.LooseBall();
      m.Place(0, {Dec(-10), {}, Dec(-10)});
      const SimVector3 ball = m.Ball().position;
      m.Place(1, {ball.x, SimFixed{}, ball.z - Dec(c.ball == Ball::InReach ? 0.5 : 3)});
    }
    m.Base(1).roleRuntimeData.runPower = Dec(5);  // short of full, so a started refill keeps running
    TimerManager::GetInstance(frame)->StopTimer(frame, TimerName::ForSlot(SlotTimer::RunPowerResume, 1));
    ASSERT_TRUE(m.Machine(1).ChangeState(frame, S::HoldBallRun));
    m.Play(1, c.controls);
    EXPECT_EQ(m.State(1), c.expected);
    EXPECT_EQ(m.TimerRuns(1, SlotTimer::RunPowerResume), c.refill) << QFSMAnimatorName(c.expected);
    if (c.ball == Ball::InReach) {
      EXPECT_TRUE(m.Base(1).HasBall());
      EXPECT_TRUE(m.Base(1).roleRuntimeData.bindBall);
      EXPECT_EQ(m.Game().footballRight, 1);
    }
  }
  // A slide tackle poking the loose ball sends the pick-up sprint to Idle, and nobody else.
  DribbleMatch m;
  m.LooseBall();
  ASSERT_TRUE(m.Machine(1).ChangeState(m.Frame(), S::HoldBallRun));
  m.Frame().Signal(&ISignalTacklesInBall::TacklesInBall);
  EXPECT_EQ(m.State(1), S::Idle);
  EXPECT_EQ(m.State(0), S::Idle);
}

TEST(QFSMAnimatorStateTestFancy, RootMotionMovesHolderAndBallOnVerifiedTicksUntilAWallTakesTheBall) {
  for (const bool wall : {false, true}) {
    DribbleMatch m;
    simfw::Frame& frame = m.Frame();
    m.Place(0, {}, SimFixed{});
    m.Base(0).ToBindBall(frame);
    const SimVector3 role = m.Transform(m.Role(0)).position;
    const SimVector3 ball = m.Ball().position;
    if (wall) {  // across the ball's first step, short of the role's
      const EntityHandle box = frame.CreateEntity();
      frame.AddComponent(box, simfw::SimTransform{{ball.x, ball.y, ball.z + Dec(0.02)}, {}});
      simfw::SimCollider collider{};
      collider.shape = simfw::ColliderShape::Box;
      collider.layer = MatchData::Layer::kWall;
      collider.halfExtents = {Dec(1), Dec(1), Dec(0.005)};
      frame.AddComponent(box, collider);
    }
    ASSERT_TRUE(m.Machine(0).ChangeState(frame, S::TestFancy));
    const auto* ballClip = frame.FindAsset<ClipData>(QFSMAnimatorState::GetInstance(frame, m.Game().football)->clipData.Id());
    ASSERT_NE(ballClip, nullptr);
    EXPECT_EQ(ballClip->ClipName, "TestFancy");
    // Predicted ticks: no root motion.
    for (int tick = 0; tick < 3; ++tick) m.Driver().Step(false);
    EXPECT_EQ(m.Transform(m.Role(0)).position, role);
    EXPECT_EQ(m.Ball().position, ball);
    m.Driver().Step();
    if (wall) {
      EXPECT_FALSE(m.Base(0).HasBall());
      EXPECT_EQ(m.Game().footballRight, -1);
      EXPECT_EQ(m.BallStates(), (std::vector<int>{1}));
      EXPECT_EQ(m.Ball().position, ball);
      m.Driver().Step();
      EXPECT_EQ(m.State(0), S::Idle);
      continue;
    }
    // One key a verified tick: the role ten steps forward, the ball out and back beside it.
    const SimFixed key{2184};
    const auto ahead = [](SimFixed side, SimFixed forward) { return SimVector3{side, SimFixed{}, forward}; };
    EXPECT_EQ(m.Transform(m.Role(0)).position, role + ahead({}, key));
    EXPECT_EQ(m.Ball().position, ball + ahead(SimFixed{1966}, key));
    m.Driver().Steps(12);
    EXPECT_EQ(m.Transform(m.Role(0)).position, role + ahead({}, key * 10));
    EXPECT_EQ(m.Ball().position, ball + ahead({}, key * 10));
    EXPECT_EQ(m.State(0), S::TestFancy);
    m.Driver().Steps(30);  // the clip has ended
    EXPECT_EQ(m.State(0), S::Idle);
    EXPECT_TRUE(m.Base(0).HasBall());
  }
}

}  // namespace
}  // namespace Sim
