#include <gtest/gtest.h>

#include "sim/match/TimerManager.h"
#include "sim/tests/RoleTestMatch.h"

namespace Sim {
namespace {

using Testing::AtBearing;
using Testing::Dec;
using Testing::RoleTestMatch;
using S = QFSMAnimatorEnum;

// Three roles: slots 0 and 1 red, slot 2 blue; slot 0 stands at the origin facing +Z.
class RoleBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    match.Start();
    match.Place(0, {});
    match.Place(1, {Dec(-10), {}, {}});
    match.Place(2, {Dec(10), {}, {}});
  }
  RoleBase& Self() { return match.Base(0); }

  RoleTestMatch match{3};
};

TEST_F(RoleBaseTest, OneTouchPassAndKnockOnReachTheLooseBallInFrontOnly) {
  struct Case {
    double distance, angle;
    bool pass, trip;
  };
  const Case cases[] = {
      {1.0, 0, false, false},    // nearer than controlBallGroundDis: a trap, not a one-touch
      {1.5, 30, true, true},     // in reach
      {1.5, -44, true, true},    // either side
      {1.5, 50, true, false},    // beyond the knock-on's 45 degrees, inside the pass's 60
      {1.5, 61, false, false},   // beyond both
      {1.5, 180, false, false},  // behind
      {1.8, 0, false, false},    // out of range
  };
  match.LooseBall();
  for (const Case& c : cases) {
    match.Ball().position = AtBearing(c.distance, c.angle);
    EXPECT_EQ(Self().OnePassBallCheck(match.Frame()), c.pass) << c.distance << " at " << c.angle;
    EXPECT_EQ(Self().OneTripBallCheck(match.Frame()), c.trip) << c.distance << " at " << c.angle;
  }
  // An owned ball is never a one-touch target, for the holder or anybody else.
  match.Ball().position = AtBearing(1.5, 0);
  match.Base(2).PickBall(match.Frame(), true);
  EXPECT_FALSE(Self().OnePassBallCheck(match.Frame()));
  EXPECT_FALSE(match.Base(2).OneTripBallCheck(match.Frame()));
}

TEST_F(RoleBaseTest, PickUpReachesDependOnStateSectorAndHeight) {
  struct Case {
    S state;
    double distance, angle, height;
    bool pick;
    int autoPick;
  };
  const Case cases[] = {
      {S::Idle, 0.6, 0, 0, true, 1},
      {S::Idle, 0.9, 44, 0, false, 1},     // front reach 1
      {S::Idle, 0.9, 46, 0, false, 0},     // outside the front sector: back reach 0.49995
      {S::Idle, 1.1, 0, 0, false, 0},
      {S::Walk, 0.6, 180, 0, true, 0},     // behind, within 1 but beyond the back reach
      {S::Walk, 0.4, 180, 0, true, 1},
      {S::Run, 0.3, 180, 0, true, 0},      // running: back reach 0.19998
      {S::TrackBallRun, 0.9, 30, 0, false, 1},
      {S::HoldBallWalk, 0.3, 0, 0, true, 0},  // no automatic pick-up in other states
      {S::Idle, 0.3, 0, 0.6, false, 0},    // ball above by more than autoControlBallGroundMaxH
      {S::Idle, 0.3, 0, -0.6, false, 0},   // or below
  };
  match.LooseBall();
  for (const Case& c : cases) {
    match.Machine(0).currentState = c.state;
    match.Ball().position = AtBearing(c.distance, c.angle, c.height);
    const auto ball = match.Game().football;
    EXPECT_EQ(Self().CanPickBall(match.Frame(), ball), c.pick) << QFSMAnimatorName(c.state) << " " << c.distance;
    EXPECT_EQ(Self().CanAutoPickBall(match.Frame(), ball), c.autoPick) << QFSMAnimatorName(c.state) << " " << c.distance;
  }
  // Nothing is picked up while somebody owns the ball.
  match.Machine(0).currentState = S::Idle;
  match.Ball().position = AtBearing(0.3, 0);
  match.Base(2).PickBall(match.Frame(), true);
  EXPECT_FALSE(Self().CanPickBall(match.Frame(), match.Game().football));
  EXPECT_EQ(Self().CanAutoPickBall(match.Frame(), match.Game().football), 0);

  const S selected[] = {S::None, S::ControlBall, S::ControlBallChest, S::ControlBallHead, S::None};
  for (int index = 0; index < 5; ++index) EXPECT_EQ(RoleBase::AutoPickBallSelected(index), selected[index]);
}

TEST_F(RoleBaseTest, TackleAndStealReachTheVictimsBall) {
  struct Case {
    int victim;
    S victimState;
    bool canTackles;
    double distance, angle;
    bool tackle, grab;
  };
  const Case cases[] = {
      {2, S::Idle, true, 0.9, 0, true, true},
      {2, S::Idle, true, 0.9, 85, true, false},    // tackle half-angle 90, steal 80
      {2, S::Idle, true, 1.2, 0, false, true},     // tackle reach 1, steal 1.49995
      {2, S::Idle, true, 0.9, 120, false, false},  // behind
      {2, S::Idle, false, 0.9, 0, false, true},    // tackles not allowed yet; steals are
      {2, S::TacklesOnStay, true, 0.9, 0, false, false},
      {1, S::Idle, true, 0.9, 0, false, false},    // a team-mate
      {0, S::Idle, true, 0.9, 0, false, false},    // oneself
  };
  const RoleRuntimeData& data = Self().roleRuntimeData;
  for (const Case& c : cases) {
    match.Machine(c.victim).currentState = c.victimState;
    match.Game().canTackles = SimBool::From(c.canTackles);
    match.Ball().position = AtBearing(c.distance, c.angle);
    const EntityHandle victim = match.Role(c.victim);
    EXPECT_EQ(Self().TracklesBallCheck(match.Frame(), victim, data.tacklesSuccessDis, data.tacklesSuccessAngleArea),
              c.tackle)
        << c.victim << " " << c.distance << " at " << c.angle;
    EXPECT_EQ(Self().GrabBallCheck(match.Frame(), victim, data.grabBallSuccessDis, data.grabBallSuccessAngleArea),
              c.grab)
        << c.victim << " " << c.distance << " at " << c.angle;
    match.Machine(c.victim).currentState = S::Idle;
  }
  // A steal against anybody: never for a loose ball, even with an opponent beside it; while a
  // team-mate holds the ball within reach, any opponent outside the tackle states is enough.
  match.Ball().position = AtBearing(0.9, 0);
  match.LooseBall();
  match.Place(2, AtBearing(1.0, 0));
  EXPECT_FALSE(Self().GrabBallCheck(match.Frame()));
  match.Place(2, {Dec(10), {}, {}});
  match.Base(1).PickBall(match.Frame(), true);
  EXPECT_TRUE(Self().GrabBallCheck(match.Frame()));
  match.Machine(2).currentState = S::TacklesOnStart;
  EXPECT_FALSE(Self().GrabBallCheck(match.Frame()));
}

TEST_F(RoleBaseTest, OpponentsCloseInAndBallSpeedDecideTheCarry) {
  struct Case {
    int slot;
    double distance;
    bool gainOn;
  };
  // holdBallPowerGainOnMinDis is 3: strictly nearer counts; team-mates never do.
  for (const Case& c : {Case{2, 2.9, true}, Case{2, 3.0, false}, Case{1, 0.5, false}}) {
    match.Place(1, {Dec(-10), {}, {}});
    match.Place(2, {Dec(10), {}, {}});
    match.Place(c.slot, AtBearing(c.distance, 90));
    EXPECT_EQ(Self().HasEnemyGainOn(match.Frame()), c.gainOn) << c.slot << " at " << c.distance;
  }
  const SimFixed slowest = Self().roleRuntimeData.noContorlPickBallMinV;
  struct Speed {
    SimFixed speed;
    bool noControl;
  };
  for (const Speed& s : {Speed{SimFixed{}, true}, Speed{slowest, true}, Speed{slowest + SimFixed{1}, false}}) {
    match.BallBody().velocity = {SimFixed{}, SimFixed{}, s.speed};
    EXPECT_EQ(Self().NoControlPickBallCheck(match.Frame()), s.noControl) << s.speed.ToDouble();
  }
}

TEST_F(RoleBaseTest, TurningTakesTheShortWayAtTheTurnRatePerTick) {
  struct Case {
    double from, to, speed, expected;
  };
  // One tick is 1/30 s: speed 15 blends half way, 120 (or more) all the way.
  const Case cases[] = {
      {0, 90, 120, 90},     {0, 90, 15, 45},     {170, -170, 15, 180},  // across 180, not back through 0
      {-170, 170, 15, 180}, {0, 180, 120, 180},  {90, 0, 1000, 0},      {30, 30, 15, 30},
  };
  for (const Case& c : cases) {
    match.Place(0, {}, Dec(c.from));
    Self().MoveToShootDir(match.Frame(), AtBearing(1, c.to), Dec(c.speed));
    const SimQuaternion expected = SimQuaternion::Euler(SimFixed{}, Dec(c.expected), SimFixed{});
    EXPECT_LT(SimQuaternion::Angle(match.Transform(match.Role(0)).rotation, expected), Dec(0.1))
        << c.from << " -> " << c.to << " at " << c.speed;
  }
  // A zero direction has no look rotation: the role keeps its facing.
  match.Place(0, {}, Dec(40));
  const SimQuaternion before = match.Transform(match.Role(0)).rotation;
  Self().MoveToShootDir(match.Frame(), {}, Dec(120));
  EXPECT_EQ(match.Transform(match.Role(0)).rotation, before);
  // Toward the ball on the ground plane, whatever its height.
  match.Ball().position = {Dec(3), Dec(5), SimFixed{}};
  Self().MoveToBall(match.Frame(), Dec(120));
  EXPECT_LT(SimQuaternion::Angle(match.Transform(match.Role(0)).rotation,
                                 SimQuaternion::Euler(SimFixed{}, Dec(90), SimFixed{})),
            Dec(0.1));
  // The stand-position escape points away from the side the role faces.
  match.Place(0, {}, Dec(-100));
  EXPECT_EQ(Self().GetStandPositionLimitMoveDir(match.Frame()), SimVector3::kLeft);
  match.Place(0, {}, Dec(80));
  EXPECT_EQ(Self().GetStandPositionLimitMoveDir(match.Frame()), SimVector3::kRight);
}

TEST_F(RoleBaseTest, CarriedBallIsDrawnToTheFootWithoutOvershooting) {
  struct Case {
    double speed, share;  // blend speed, expected share of the way covered in one 1/30 s tick
  };
  for (const Case& c : {Case{6, 0.2}, Case{30, 1}, Case{3000, 1}, Case{0, 0}}) {
    ASSERT_TRUE(Self().roleRuntimeData.bindBall);
    const SimVector3 foot = Self().GetBindBallPoint(match.Frame());
    const SimVector3 start = foot + SimVector3{Dec(1), SimFixed{}, SimFixed{}};
    match.Ball().position = start;
    Self().MoveBindBall(match.Frame(), Dec(c.speed));
    EXPECT_LT(SimVector3::Distance(match.Ball().position, SimVector3::Lerp(start, foot, Dec(c.share))), Dec(0.001))
        << c.speed;
  }
}

TEST_F(RoleBaseTest, ShotReleasesTheBallAndLocksEveryAutomaticPickUp) {
  Self().roleRuntimeData.runPower = Dec(1);
  Self().ShootBall(match.Frame(), {SimFixed{}, SimFixed{}, Dec(2)}, Dec(10));
  GameManager& game = match.Game();
  EXPECT_FALSE(Self().HasBall());
  EXPECT_FALSE(Self().roleRuntimeData.bindBall);
  EXPECT_TRUE(game.canPickBall);
  EXPECT_EQ(game.footballRight, -1);
  EXPECT_EQ(game.afterFootballRight, 0);
  EXPECT_TRUE(match.BallBody().IsEnabled());
  EXPECT_EQ(match.BallBody().velocity, (SimVector3{SimFixed{}, SimFixed{}, Dec(10)}));
  EXPECT_EQ(game.s1, match.Ball().position);
  // The kick-off kick starts play.
  EXPECT_TRUE(game.openBall);
  EXPECT_FALSE(game.readyOpenBall);
  for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(match.Base(slot).roleRuntimeData.autoPickBallEnabled);
  // Each role gets its pick-up back after its own lock time: team-mate 0.1 s, kicker 0.2 s, opponent 0.3 s.
  int backAt[3] = {0, 0, 0};
  for (int tick = 1; tick <= 15; ++tick) {
    match.Driver().Step();
    for (int slot = 0; slot < 3; ++slot) {
      if (backAt[slot] == 0 && match.Base(slot).roleRuntimeData.autoPickBallEnabled) backAt[slot] = tick;
    }
  }
  EXPECT_GT(backAt[1], 0);
  EXPECT_LT(backAt[1], backAt[0]);
  EXPECT_LT(backAt[0], backAt[2]);
}

TEST_F(RoleBaseTest, PickingUpRefillsSprintOnlyWhenWinningTheBallFromAnotherSlot) {
  const SimFixed full = Self().roleRuntimeData.runMaxPower;
  // The kicker takes its own knock-on back: no refill.
  Self().ShootBall(match.Frame(), {SimFixed{}, SimFixed{}, Dec(1)}, Dec(5));
  Self().roleRuntimeData.runPower = Dec(1);
  Self().PickBall(match.Frame(), true);
  EXPECT_EQ(Self().roleRuntimeData.runPower, Dec(1));
  EXPECT_EQ(match.Game().footballRight, 0);
  // The opponent wins it: refill, and the previous holder is kept.
  Self().PickBall(match.Frame(), false);
  RoleBase& other = match.Base(2);
  other.roleRuntimeData.runPower = Dec(1);
  other.PickBall(match.Frame(), true);
  EXPECT_EQ(other.roleRuntimeData.runPower, full);
  EXPECT_EQ(match.Game().footballRight, 2);
  EXPECT_EQ(match.Game().afterFootballRight, 0);
  // Gluing it updates the pass statistics on a verified tick (the first bind was the kick-off taker's).
  EXPECT_TRUE(other.BindBall(match.Frame(), true));
  EXPECT_FALSE(other.BindBall(match.Frame(), true));
  EXPECT_FALSE(match.BallBody().IsEnabled());
  EXPECT_EQ(match.Game().PrePlayerId, 1000);
  EXPECT_EQ(match.Game().CurPlayerId, 1002);
}

TEST_F(RoleBaseTest, CallForTheBallNeedsAFullCooldownAndATeamMateHolder) {
  const SimFixed full = RoleConstData::giveMeBallCDMaxTime;
  RoleBase& mate = match.Base(1);
  RoleBase& opponent = match.Base(2);
  opponent.GiveMeBall(match.Frame());  // the holder is not on its team
  EXPECT_EQ(opponent.roleRuntimeData.giveMeBallCDTime, full);
  mate.GiveMeBall(match.Frame());
  EXPECT_EQ(mate.roleRuntimeData.giveMeBallCDTime, SimFixed{});
  EXPECT_EQ(match.Machine(1).currentState, S::Idle);  // the call is a gesture, not a state
  mate.roleRuntimeData.giveMeBallCDTime = full - SimFixed{1};
  mate.GiveMeBall(match.Frame());
  EXPECT_EQ(mate.roleRuntimeData.giveMeBallCDTime, full - SimFixed{1});
  match.LooseBall();
  mate.roleRuntimeData.giveMeBallCDTime = full;
  mate.GiveMeBall(match.Frame());
  EXPECT_EQ(mate.roleRuntimeData.giveMeBallCDTime, full);
}

}  // namespace
}  // namespace Sim
