#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/simfw/physics/SimCollider.h"
#include "sim/bots/BotInput.h"
#include "sim/data/ClipData.h"
#include "sim/fsm/QFSMAnimatorState.h"
#include "sim/io/Events.h"
#include "sim/io/Input.h"
#include "sim/match/PlayerState.h"
#include "sim/setup/MatchData.h"
#include "sim/states/KickTick.h"
#include "sim/tests/RoleTestMatch.h"

namespace Sim {
namespace {

using Custom::Logic::FSMAnimator::ShotPower;
using Testing::AtBearing;
using Testing::Dec;
using Testing::RoleTestMatch;
using S = QFSMAnimatorEnum;

constexpr SimVector3 kAhead{SimFixed{}, SimFixed{}, SimFixed::kOne};  // +Z
constexpr SimVector3 kRight{SimFixed::kOne, SimFixed{}, SimFixed{}};  // +X

void ExpectNear(const SimVector3& actual, const SimVector3& expected, double tolerance) {
  EXPECT_LE(SimVector3::Distance(actual, expected), Dec(tolerance))
      << actual.x.ToDouble() << ", " << actual.y.ToDouble() << ", " << actual.z.ToDouble();
}

// Two roles in play on the default clips: red's slot 0 holds the ball at the origin facing +Z, blue's
// slot 1 stands well away.
class KickStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    match.Start();
    match.Game().openBall = SimBool::From(true);
    match.Place(0, {});
    match.Place(1, {Dec(-10), {}, {}});
    match.Base(0).ToBindBall(match.Frame());
  }
  simfw::Frame& Frame() { return match.Frame(); }
  PlayerState& Intents(int slot) { return match.Intents(slot); }
  QFSMAnimatorState& Clock(int slot) { return *QFSMAnimatorState::GetInstance(Frame(), match.Role(slot)); }
  S State(int slot) { return match.State(slot); }
  SimFixed Elapsed(int slot) { return Frame().ElapsedTime() - Clock(slot).startTime; }
  const ClipData& Clip(S state) { return match.Clip(state); }
  SimFixed Trigger(S state) { return Clip(state).AnimationEventDataList.at(0).TriggerTime; }
  SimFixed Length(S state) { return match.ClipTime(state); }
  // Steps until `done` holds after a tick, at most `limit` ticks; false when it never did.
  bool StepUntil(const std::function<bool()>& done, int limit = 120) { return match.StepUntil(done, limit) != -1; }
  void Aim(int slot, SimVector3 shootDir, SimFixed shootScale) {
    Intents(slot).shootDir = shootDir;
    Intents(slot).shootScale = shootScale;
  }
  // Runs the slot's state tick now on the intents as they are (a stepped tick would first write them
  // from the slot's input).
  void Tick(int slot) { match.Machine(slot).Update(Frame()); }
  // Holds an intent for one state tick; true when the role is then in `expected`.
  [[nodiscard]] bool Press(int slot, SimBool PlayerState::*intent, S expected) {
    Intents(slot).*intent = SimBool::From(true);
    Tick(slot);
    Intents(slot).*intent = SimBool{};
    return State(slot) == expected;
  }
  bool Loose() { return static_cast<bool>(match.Game().canPickBall); }
  // Steps until the ball is kicked (it was glued or at rest); expects that on the first tick at or
  // after the trigger of the clip of `state`, which slot is in.
  void ExpectKickAtTrigger(int slot, S state) {
    ASSERT_EQ(State(slot), state);
    const SimFixed entered = Clock(slot).startTime;
    ASSERT_TRUE(StepUntil([&] { return BallGroundSpeed() > SimFixed::kOne; }));
    EXPECT_TRUE(Loose());
    const SimFixed lasted = Frame().ElapsedTime() - entered;
    EXPECT_GE(lasted, Trigger(state));
    EXPECT_LT(lasted - Frame().DeltaTime(), Trigger(state));
  }
  // Steps until slot leaves `state`; expects that on the first tick at or after the clip's end.
  void ExpectLeavesAtClipEnd(int slot, S state) {
    ASSERT_EQ(State(slot), state);
    const SimFixed entered = Clock(slot).startTime;
    ASSERT_TRUE(StepUntil([&] { return State(slot) != state; }));
    const SimFixed lasted = Frame().ElapsedTime() - entered;
    EXPECT_GE(lasted, Length(state));
    EXPECT_LT(lasted - Frame().DeltaTime(), Length(state));
  }
  // The ball's speed on the ground plane (a resting ball may still settle onto the ground).
  SimFixed BallGroundSpeed() {
    const SimVector3 v = match.BallBody().velocity;
    return SimVector3{v.x, SimFixed{}, v.z}.Magnitude();
  }
  // The states slot `slot` entered in the last tick, in order.
  std::vector<int> Entered(int slot) {
    std::vector<int> states;
    for (const auto& event : match.Driver().EventsOf<EventFSMAnimator>()) {
      if (event.playerRef == match.Base(slot).playerRef) states.push_back(event.state);
    }
    // The first report of each role is the per-tick state report.
    if (!states.empty()) states.erase(states.begin());
    return states;
  }

  RoleTestMatch match{2};
};

// One suite per state class.
using QFSMAnimatorStateOnePassBallTest = KickStateTest;
using QFSMAnimatorStateShootBallReadyTest = KickStateTest;
using QFSMAnimatorStateTripBallReadyTest = KickStateTest;
using QFSMAnimatorStateOneTripBallTest = KickStateTest;
using QFSMAnimatorStateTripBallTest = KickStateTest;

TEST_F(QFSMAnimatorStateOnePassBallTest, ShotFromTheDribbleKicksAtTheTriggerWithTheScaledPowerThenStands) {
  struct Case {
    double scale;
    bool atFloor;  // the floor shootBallMinV, else shootPower
  };
  for (const Case c : {Case{0, true}, Case{1, false}, Case{0.1, true}}) {
    SCOPED_TRACE(c.scale);
    SetUp();
    const RoleRuntimeData& data = match.Base(0).roleRuntimeData;
    ASSERT_GT(data.shootPower, data.shootBallMinV);
    const SimFixed power = ShotPower(data, Dec(c.scale));
    EXPECT_EQ(power, c.atFloor ? data.shootBallMinV : data.shootPower);
    Intents(0).moveDir = kAhead;
    Tick(0);
    ASSERT_EQ(State(0), S::HoldBallWalk);
    const SimVector3 shootDir = SimVector3{Dec(1), SimFixed{}, Dec(1)}.Normalized();
    Aim(0, shootDir, Dec(c.scale));
    ASSERT_TRUE(Press(0, &PlayerState::shootBall, S::OnePassBallReady));  // the dribble's shot is the instant kick
    Intents(0).moveDir = {};
    ExpectKickAtTrigger(0, S::OnePassBallReady);
    EXPECT_EQ(State(0), S::OnePassBallReady);
    ExpectNear(match.BallBody().velocity, shootDir * power, 0.05);
    EXPECT_EQ(match.Game().footballRight, -1);
    EXPECT_FALSE(match.Base(0).HasBall());
    for (int slot : {0, 1}) EXPECT_EQ(match.Base(slot).roleRuntimeData.pickBallMaxV, SimFixed::kMax);
    ExpectLeavesAtClipEnd(0, S::OnePassBallReady);
    EXPECT_EQ(State(0), S::Idle);
    EXPECT_EQ(Entered(0), (std::vector<int>{1}));
  }
}

// Through the players' inputs: a dribble along +Z, then the shoot or knock-on button. The shot
// leaves along the stick's shot direction as the role's team sees it in that half (ends are swapped
// at half time); the knock-on along the dribble.
TEST(QFSMAnimatorStateOnePassBall, ScriptedDribbleThenShotOrKnockOnKicksAtTheTrigger) {
  struct Case {
    const char* name;
    bool secondHalf, knockOn;
    double worldZ;  // of the kick's direction
  };
  const Case cases[] = {
      {"shot, first half", false, false, 1},
      {"shot, second half", true, false, -1},
      {"knock-on, second half", true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoleTestMatch match(2);
    match.Start();
    GameManager& game = match.Game();
    game.openBall = SimBool::From(true);
    game.halfOver = SimBool::From(c.secondHalf);
    match.Place(0, {});
    match.Place(1, {Dec(-10), {}, {}});
    Input input{};
    input.MoveDir = Bots::StickFor(game, TeamFlag::RedTeam, kAhead);
    match.Driver().SetInput(0, input);
    match.Driver().Steps(3);
    ASSERT_EQ(match.Machine(0).currentState, S::HoldBallWalk);
    (c.knockOn ? input.tripBall : input.shootBall) = SimBool::From(true);
    input.ShootDir = {SimFixed{}, SimFixed::kOne};
    input.shootScale = SimFixed::kOne;
    match.Driver().SetInput(0, input);
    match.Driver().Step();
    const S kick = c.knockOn ? S::TripBallReady : S::OnePassBallReady;
    ASSERT_EQ(match.Machine(0).currentState, kick);
    const SimFixed entered = QFSMAnimatorState::GetInstance(match.Frame(), match.Role(0))->startTime;
    match.Driver().SetInput(0, Input{});
    for (int tick = 0; tick < 30 && match.Game().footballRight == 0; ++tick) match.Driver().Step();
    ASSERT_EQ(match.Game().footballRight, -1);
    const ClipData& clip = *QFSMAnimatorState::GetInstance(match.Frame(), match.Role(0))
                                ->qAnimationClipManager.GetClipData(match.Frame(), kick);
    const SimFixed lasted = match.Frame().ElapsedTime() - entered;
    EXPECT_GE(lasted, clip.AnimationEventDataList.at(0).TriggerTime);
    EXPECT_LT(lasted - match.Frame().DeltaTime(), clip.AnimationEventDataList.at(0).TriggerTime);
    const RoleRuntimeData& data = match.Base(0).roleRuntimeData;
    ExpectNear(match.BallBody().velocity,
               SimVector3{SimFixed{}, SimFixed{}, Dec(c.worldZ)} * (c.knockOn ? data.tripBallV : data.shootPower), 0.05);
  }
}

// The clip's end is asked first: a kick timed after the end never comes and the role stands with
// the ball.
TEST(QFSMAnimatorStateOnePassBall, KickTimedAfterTheClipsEndNeverComes) {
  RoleTestMatch match(2);
  auto clip = std::make_unique<ClipData>();
  clip->id = simfw::AssetId{9001};
  clip->path = "Clips/LateKick/OnePassBallReady";
  clip->ClipName = "OnePassBallReady";
  clip->TotalLength = Dec(0.3);
  // Both fall in the same tick at 30 ticks a second.
  clip->AnimationEventDataList = {{Dec(0.31), Dec(0.31), Dec(0.31)}};
  auto package = std::make_unique<ClipDataPackage>();
  package->id = simfw::AssetId{9000};
  package->path = "Clips/LateKick";
  package->clipDataList.emplace_back(clip->id);
  ASSERT_TRUE(match.Database().Add(std::move(clip)));
  ASSERT_TRUE(match.Database().Add(std::move(package)));
  match.Start();
  simfw::Frame& frame = match.Frame();
  match.Game().openBall = SimBool::From(true);
  QFSMAnimatorState::GetInstance(frame, match.Role(0))->qAnimationClipManager.clipDataPackage =
      AssetRefClipDataPackage{simfw::AssetId{9000}};
  ASSERT_TRUE(match.Machine(0).ChangeState(frame, S::OnePassBallReady));
  for (int tick = 0; tick < 30 && match.Machine(0).currentState == S::OnePassBallReady; ++tick) {
    match.Driver().Step();
  }
  EXPECT_EQ(match.Machine(0).currentState, S::Idle);
  EXPECT_EQ(match.Game().footballRight, 0);
  EXPECT_TRUE(match.Base(0).roleRuntimeData.bindBall);
  EXPECT_EQ(match.BallBody().velocity, SimVector3{});
}

// A role without the ball redirects it only while it is loose; once somebody has picked it up, the
// kick is dropped and the holder keeps the ball at its foot.
TEST_F(QFSMAnimatorStateOnePassBallTest, OneTouchPassKicksOnlyABallThatIsStillLoose) {
  for (const bool takenMeanwhile : {false, true}) {
    SCOPED_TRACE(takenMeanwhile);
    SetUp();
    match.LooseBall();
    match.Place(1, {});
    match.Place(0, {Dec(-10), {}, {}});
    match.Ball().position = AtBearing(1.5, 20, 0.17);
    ASSERT_TRUE(match.Base(1).OnePassBallCheck(Frame()));
    Aim(1, kRight, SimFixed::kOne);
    ASSERT_TRUE(Press(1, &PlayerState::onePassBall, S::OnePassBallReady));
    if (takenMeanwhile) {
      match.Base(0).PickBall(Frame(), true);
      match.Base(0).BindBall(Frame(), true);
      // Left at the trigger, without a kick.
      const SimFixed entered = Clock(1).startTime;
      ASSERT_TRUE(StepUntil([&] { return State(1) != S::OnePassBallReady; }));
      const SimFixed lasted = Frame().ElapsedTime() - entered;
      EXPECT_GE(lasted, Trigger(S::OnePassBallReady));
      EXPECT_LT(lasted - Frame().DeltaTime(), Trigger(S::OnePassBallReady));
      EXPECT_EQ(State(1), S::Idle);
      EXPECT_EQ(match.Game().footballRight, 0);
      EXPECT_TRUE(match.Base(0).HasBall());
      EXPECT_TRUE(match.Base(0).roleRuntimeData.bindBall);
      EXPECT_EQ(match.BallBody().velocity, SimVector3{});
      match.Driver().Steps(20);
      ExpectNear(match.Ball().position, match.Base(0).GetBindBallPoint(Frame()), 0.3);
    } else {
      ExpectKickAtTrigger(1, S::OnePassBallReady);
      EXPECT_EQ(State(1), S::OnePassBallReady);
      ExpectNear(match.BallBody().velocity, kRight * match.Base(1).roleRuntimeData.shootPower, 0.05);
    }
  }
}

TEST_F(QFSMAnimatorStateShootBallReadyTest, StandingShotTurnsTowardTheShotThenShootsAlongIt) {
  EXPECT_FALSE(match.Machine(1).ChangeState(Frame(), S::ShootBallReady));  // not the holder
  EXPECT_FALSE(match.Machine(1).ChangeState(Frame(), S::ShootBallForward));
  EXPECT_FALSE(match.Machine(0).ChangeState(Frame(), S::ShootHighBallForward));
  struct Case {
    double yaw;        // of the shot, off the role's forward
    bool atOnce;       // within shootBallAngle: the shot starts on the first tick
  };
  for (const Case c : {Case{10, true}, Case{120, false}}) {
    SCOPED_TRACE(c.yaw);
    SetUp();
    match.Base(0).roleRuntimeData.rotationSpeedShootBall = Dec(3);  // a tenth of the way per tick
    const SimVector3 shootDir = AtBearing(1, c.yaw);
    Aim(0, shootDir, SimFixed::kOne);
    ASSERT_TRUE(Press(0, &PlayerState::shootBall, S::ShootBallReady));
    match.Driver().Step();
    if (!c.atOnce) {
      EXPECT_EQ(State(0), S::ShootBallReady);
      // Turning, with the ball kept on the foot point.
      EXPECT_EQ(match.Ball().position, match.Base(0).GetBindBallPoint(Frame()));
      ASSERT_TRUE(StepUntil([&] { return State(0) != S::ShootBallReady; }, 60));
    }
    EXPECT_EQ(State(0), S::ShootBallForward);
    EXPECT_EQ(Entered(0), (std::vector<int>{10}));
    EXPECT_LE(SimVector3::Angle(match.Transform(match.Role(0)).rotation * SimVector3::kForward, shootDir),
              match.Base(0).roleRuntimeData.shootBallAngle);
    ExpectKickAtTrigger(0, S::ShootBallForward);
    ExpectNear(match.BallBody().velocity, shootDir * match.Base(0).roleRuntimeData.shootPower, 0.05);
    ExpectLeavesAtClipEnd(0, S::ShootBallForward);
    EXPECT_EQ(State(0), S::Idle);
  }
}

// The match flow's kick-off: once the countdown is over the taker turns to its nearest team-mate and
// passes to it at the shot's trigger.
TEST(QFSMAnimatorStateShootBallReady, KickOffTakerPassesToTheNearestTeamMate) {
  RoleTestMatch match(4);
  match.Start();
  simfw::Frame& frame = match.Frame();
  std::vector<int> takerStates;
  const auto step = [&] {
    match.Driver().Step();
    const auto events = match.Driver().EventsOf<EventFSMAnimator>();
    // After the per-tick report of the four roles, the changes of this tick.
    for (std::size_t i = 4; i < events.size(); ++i) {
      if (events[i].playerRef == match.Base(0).playerRef) takerStates.push_back(events[i].state);
    }
  };
  for (int tick = 0; tick < 600 && !match.Game().openBall; ++tick) step();
  ASSERT_TRUE(match.Game().openBall);
  ASSERT_EQ(match.Game().footballRight, 0);
  const SimVector3 taker = match.Transform(match.Role(0)).position;
  const SimVector3 mate = match.Transform(match.Role(1)).position;
  const PlayerState& intents = *PlayerState::GetInstance(frame, match.Role(0));
  ExpectNear(intents.shootDir, (mate - taker).Normalized(), 0.01);
  const SimFixed power = ShotPower(match.Base(0).roleRuntimeData, intents.shootScale);
  for (int tick = 0; tick < 60 && match.Game().footballRight == 0; ++tick) step();
  ASSERT_EQ(match.Game().footballRight, -1);
  ExpectNear(match.BallBody().velocity, intents.shootDir * power, 0.05);
  for (int tick = 0; tick < 60 && match.Machine(0).currentState != S::Idle; ++tick) step();
  EXPECT_EQ(takerStates, (std::vector<int>{8, 10, 1}));
}

TEST_F(QFSMAnimatorStateTripBallReadyTest, KnockOnPushesTheBallAheadAndTheChaseTakesItBack) {
  const RoleRuntimeData& data = match.Base(0).roleRuntimeData;
  ASSERT_TRUE(Press(0, &PlayerState::tripBall, S::TripBallReady));
  ExpectKickAtTrigger(0, S::TripBallReady);
  EXPECT_EQ(State(0), S::TripBall);
  EXPECT_EQ(Entered(0), (std::vector<int>{33}));
  ExpectNear(match.BallBody().velocity, kAhead * data.tripBallV, 0.05);
  EXPECT_TRUE(match.Base(0).roleCanPickBall);
  const SimFixed kickedAt = match.Ball().position.z;
  // The chase picks the ball up again; with the stick centred the role then stands with it.
  ASSERT_TRUE(StepUntil([&] { return State(0) != S::TripBall; }));
  EXPECT_EQ(State(0), S::Idle);
  EXPECT_TRUE(match.Base(0).HasBall());
  EXPECT_GT(match.Ball().position.z, kickedAt);
}

TEST_F(QFSMAnimatorStateTripBallReadyTest, BigKnockOnKeepsTheRoleFromPickingUpUntilTheClipEnds) {
  const RoleRuntimeData& data = match.Base(0).roleRuntimeData;
  Intents(0).bigTripBall = SimBool::From(true);
  ASSERT_TRUE(Press(0, &PlayerState::tripBall, S::TripBallReady));
  ExpectKickAtTrigger(0, S::TripBallReady);
  EXPECT_EQ(State(0), S::TripBallReady);
  ExpectNear(match.BallBody().velocity, kAhead * data.bigTripBall, 0.05);
  EXPECT_FALSE(match.Base(0).roleCanPickBall);
  ExpectLeavesAtClipEnd(0, S::TripBallReady);
  EXPECT_EQ(State(0), S::Idle);
  EXPECT_TRUE(match.Base(0).roleCanPickBall);
}

TEST_F(QFSMAnimatorStateOneTripBallTest, OneTouchKnockOnKicksOnlyWhileTheBallIsInReach) {
  struct Case {
    const char* name;
    double distance;     // of the loose ball ahead of the role
    int reachAfterTicks;  // the ball is moved into reach after so many ticks; -1: never
  };
  const Case cases[] = {
      {"in reach", 1.5, 0},
      {"reached after the trigger time", 3, 12},
      {"never in reach", 3, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    match.LooseBall();
    match.Place(1, {});
    match.Place(0, {Dec(-10), {}, {}});
    match.Ball().position = AtBearing(c.distance, 0, 0.17);
    ASSERT_EQ(match.Base(1).OneTripBallCheck(Frame()), c.reachAfterTicks == 0);
    ASSERT_TRUE(match.Machine(1).ChangeState(Frame(), S::OneTripBallReady));
    if (c.reachAfterTicks < 0) {
      ExpectLeavesAtClipEnd(1, S::OneTripBallReady);
      EXPECT_EQ(State(1), S::Idle);
      EXPECT_LT(BallGroundSpeed(), Dec(0.01));
      continue;
    }
    if (c.reachAfterTicks > 0) {
      match.Driver().Steps(c.reachAfterTicks);
      ASSERT_GT(Elapsed(1), Trigger(S::OneTripBallReady));
      ASSERT_LT(BallGroundSpeed(), Dec(0.01));
      match.Ball().position = AtBearing(1.5, 30, 0.17);
    }
    if (c.reachAfterTicks == 0) {
      ExpectKickAtTrigger(1, S::OneTripBallReady);
    } else {
      match.Driver().Step();  // the trigger time has passed: the kick comes as soon as the ball is in reach
    }
    EXPECT_EQ(State(1), S::TripBall);
    const SimFixed yaw = c.reachAfterTicks == 0 ? SimFixed{} : Dec(30);
    ExpectNear(match.BallBody().velocity, AtBearing(1, yaw.ToDouble()) * match.Base(1).roleRuntimeData.tripBallV, 0.05);
  }
}

// Once anybody holds the ball, the chase gives way to the movement the intents ask for; a sprint
// refused for low power walks (with the ball: dribbles at walking pace).
TEST_F(QFSMAnimatorStateTripBallTest, ChaseEndsInTheMovementAskedForOnceTheBallIsHeld) {
  EXPECT_FALSE(match.Machine(0).ChangeState(Frame(), S::TripBall));  // refused for the holder
  struct Case {
    const char* name;
    bool chaserTakesIt;  // else the ball's first holder takes it back
    bool tripBall, run;
    SimVector3 moveDir;
    double runPower;
    S expected;
  };
  const Case cases[] = {
      {"knock on again", true, true, false, {}, 6, S::TripBallReady},
      {"sprint", true, false, true, kAhead, 6, S::HoldBallRunReady},
      {"sprint without power", true, false, true, kAhead, 0, S::HoldBallWalk},
      {"stick", true, false, false, kAhead, 6, S::HoldBallWalk},
      {"nothing", true, false, false, {}, 6, S::Idle},
      {"taken: sprint", false, false, true, kAhead, 6, S::Run},
      {"taken: sprint without power", false, false, true, kAhead, 0, S::Walk},
      {"taken: stick", false, false, false, kAhead, 6, S::Walk},
      {"taken: nothing", false, false, false, {}, 6, S::Idle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    match.LooseBall();
    // Slot 0 chases the ball at its feet; else slot 1 chases it from afar and slot 0 takes it.
    const int chaser = c.chaserTakesIt ? 0 : 1;
    ASSERT_TRUE(match.Machine(chaser).ChangeState(Frame(), S::TripBall));
    if (!c.chaserTakesIt) match.Base(0).PickBall(Frame(), true);
    Intents(chaser).tripBall = SimBool::From(c.tripBall);
    Intents(chaser).run = SimBool::From(c.run);
    Intents(chaser).moveDir = c.moveDir;
    match.Base(chaser).roleRuntimeData.runPower = Dec(c.runPower);
    Tick(chaser);
    EXPECT_EQ(match.Base(chaser).HasBall(), c.chaserTakesIt);
    EXPECT_EQ(State(chaser), c.expected);
    EXPECT_EQ(match.Machine(chaser).afterState, S::TripBall);  // one change, straight there
  }
}

TEST_F(QFSMAnimatorStateTripBallTest, ChaseStopsBeforeAPenaltyAreaWallAndTheBallRollsOn) {
  match.LooseBall();
  match.Place(0, {Dec(-10), {}, {}});
  match.Place(1, {SimFixed{}, SimFixed{}, Dec(-4)});
  match.Ball().position = {SimFixed{}, Dec(0.2), Dec(-1)};
  match.BallBody().velocity = kAhead * Dec(6);
  // A penalty-area wall across the chase; the ball passes such walls.
  const EntityHandle wall = Frame().CreateEntity();
  Frame().AddComponent(wall, simfw::SimTransform{{SimFixed{}, SimFixed{}, Dec(-2)}, {}});
  simfw::SimCollider box{};
  box.shape = simfw::ColliderShape::Box;
  box.layer = MatchData::Layer::kPenaltyZoneCollider;
  box.halfExtents = {Dec(3), Dec(1), Dec(0.1)};
  Frame().AddComponent(wall, box);
  ASSERT_TRUE(match.Machine(1).ChangeState(Frame(), S::TripBall));
  ASSERT_TRUE(StepUntil([&] { return State(1) != S::TripBall; }));
  EXPECT_EQ(State(1), S::Idle);
  EXPECT_TRUE(Loose());
  const SimFixed roleZ = match.Transform(match.Role(1)).position.z;
  EXPECT_LT(roleZ, Dec(-2.1));
  EXPECT_GT(roleZ, Dec(-3.5));
  const SimFixed ballZ = match.Ball().position.z;
  match.Driver().Steps(5);
  EXPECT_GT(match.Ball().position.z, ballZ);
  EXPECT_EQ(match.Transform(match.Role(1)).position.z, roleZ);
}

}  // namespace
}  // namespace Sim
