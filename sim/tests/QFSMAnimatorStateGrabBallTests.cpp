/*
 * Plays a ball steal through the animator states and checks who is robbed, when, and what each
 * role does next. The tests place roles and ball by hand, enter a state with ChangeState and then
 * step the match, counting ticks until the state is left. A successful steal takes the stealer
 * from GrabBallReady to GrabBall and its victim to BeGrabBall; the chase then ends in PickBallRun
 * and Idle, while a failed steal falls back to Idle when its clip ends. Cases run on a fresh
 * match, so cooldowns, power and ball ownership cannot leak from one into the next.
 */
#include <gtest/gtest.h>

#include "sim/record/RecordAsset.h"
#include "sim/tests/TackleTestMatch.h"

namespace Sim {
namespace {

using Testing::AtBearing;
using Testing::Dec;
using Testing::TackleTestMatch;
using S = QFSMAnimatorEnum;

constexpr int kStealer = 2;  // blue

// The stealer stands at the origin facing +Z, and the ball's distance and bearing are measured
// from there. At 0.8 and 20 degrees the holder is robbed; at 0.8 and 85 degrees the distance is
// the same but the angle is too wide, and at 1.7 straight ahead only the distance fails.
TEST(QFSMAnimatorStateGrabBallReady, OnlyTheOpponentHolderInReachIsRobbedInsideTheWindow) {
  struct Case {
    const char* what;
    int holder;
    double distance, bearing;  // the held ball from the stealer
    bool robbed;
  };
  const Case cases[] = {
      {"opponent holder in reach", 0, 0.8, 20, true},
      {"opponent holder out of reach", 0, 1.7, 0, false},
      {"opponent holder beside the reach angle", 0, 0.8, 85, false},
      // An opponent stands next to the ball a team-mate holds: neither is a victim.
      {"team-mate holder", 3, 0.8, 20, false},
  };
  for (const Case& c : cases) {
    TackleTestMatch match;
    match.Start();
    simfw::Frame& frame = match.Frame();
    match.Place(kStealer, {}, SimFixed{});
    const SimVector3 ball = AtBearing(c.distance, c.bearing);
    match.Hold(c.holder, ball.x, ball.z, Dec(180));
    // Slot 1 stands close to the stealer without the ball in every case, so a steal that picked
    // its victim by nearness instead of by possession would show up in the checks below.
    match.Place(1, AtBearing(1.2, -30), Dec(180));
    ASSERT_TRUE(match.Machine(kStealer).ChangeState(frame, S::GrabBallReady));
    const AnimationEventData window = match.Clip(S::GrabBallReady).AnimationEventDataList.at(0);
    // This call steps the match until the stealer leaves the state, so the checks after it see the
    // tick of the change. A miss uses up the whole clip, whereas a steal cuts it short at the
    // window's start.
    const int ticks = match.TicksIn(kStealer, S::GrabBallReady);
    const RoleBase& stealer = match.Base(kStealer);
    if (!c.robbed) {
      EXPECT_EQ(ticks, match.TicksFor(match.ClipTime(S::GrabBallReady))) << c.what;
      EXPECT_EQ(match.State(kStealer), S::Idle) << c.what;
      EXPECT_EQ(match.Game().footballRight, c.holder) << c.what;
      EXPECT_NE(match.State(c.holder), S::BeGrabBall) << c.what;
      EXPECT_NE(match.State(1), S::BeGrabBall) << c.what;
      continue;
    }
    // The first tick inside event 0's window.
    EXPECT_EQ(ticks, match.TicksFor(window.StartTime)) << c.what;
    EXPECT_EQ(match.State(kStealer), S::GrabBall);
    EXPECT_EQ(match.State(c.holder), S::BeGrabBall);
    // The stun length comes from the stealer and is handed to the victim at the moment of the
    // robbery.
    EXPECT_EQ(match.Base(c.holder).roleRuntimeData.beGrabBallTime, stealer.roleRuntimeData.grabBallTime);
    EXPECT_TRUE(match.Game().canPickBall);
    EXPECT_EQ(match.PlayerIds<EventTacklesSuccess>(), std::vector<std::int32_t>{stealer.playerId});
    // Poked ahead from the stealer at one and a half knock-on speeds.
    const SimVector3 poke = (match.Ball().position - match.Position(kStealer)).Normalized() *
                            (stealer.roleRuntimeData.tripBallV * Dec(1.5));
    EXPECT_LT(SimVector3::Distance(match.BallBody().velocity, poke).ToDouble(), 0.02);
  }
}

// The state to start from is written straight into currentState, so neither its entry nor its exit
// runs and maxSpeed stays at the planted 1. GrabBallReady must therefore set the pace itself on
// entry: walking speed after the two walk states, running speed after the two run states and zero
// after Idle.
TEST(QFSMAnimatorStateGrabBallReady, TheStealKeepsThePaceItStartedFromAndWaitsForItsCooldown) {
  struct Case {
    S from;
    bool walkPace, runPace;
  };
  const Case cases[] = {{S::Idle, false, false},
                        {S::Walk, true, false},
                        {S::TrackBallWalk, true, false},
                        {S::Run, false, true},
                        {S::TrackBallRun, false, true}};
  for (const Case& c : cases) {
    TackleTestMatch match;
    match.Start();
    simfw::Frame& frame = match.Frame();
    RoleBase& stealer = match.Base(kStealer);
    const RoleRuntimeData& data = stealer.roleRuntimeData;
    match.Place(kStealer, {}, SimFixed{});
    match.Mover(kStealer).maxSpeed = Dec(1);  // what a state without a pace of its own leaves
    match.Machine(kStealer).currentState = c.from;
    ASSERT_TRUE(match.Machine(kStealer).ChangeState(frame, S::GrabBallReady));
    const SimFixed pace = c.walkPace ? data.moverSpeedWalk : c.runPace ? data.moverSpeedRun : SimFixed{};
    EXPECT_EQ(match.Mover(kStealer).maxSpeed, pace) << QFSMAnimatorName(c.from);
    match.Driver().Step();
    // Facing +Z, one tick covers pace times the tick length, so a start from Idle has to stay at z
    // = 0 even though maxSpeed was 1 before.
    EXPECT_NEAR(match.Position(kStealer).z.ToDouble(), (pace * frame.DeltaTime()).ToDouble(), 1e-4)
        << QFSMAnimatorName(c.from);
  }

  // The cooldown: a second steal is refused until its timer has re-enabled stealing.
  TackleTestMatch match;
  match.Start();
  simfw::Frame& frame = match.Frame();
  QFSMAnimatorManager& machine = match.Machine(kStealer);
  const RoleRuntimeData& data = match.Base(kStealer).roleRuntimeData;
  EXPECT_FALSE(match.Machine(0).ChangeState(frame, S::GrabBallReady));  // the holder
  ASSERT_TRUE(machine.ChangeState(frame, S::GrabBallReady));
  // Stealing is disabled on entry, not on success, and going back to Idle does not enable it
  // again. The data reference reads the live role, so the loop below sees the timer's change as
  // soon as it happens.
  EXPECT_FALSE(data.grabBallEnabled);
  ASSERT_TRUE(machine.ChangeState(frame, S::Idle));
  int waited = 0;
  // The limit of 100 ends the loop if the timer never fires. Each refused attempt must also leave
  // the role in Idle and must not prolong the cooldown, or the tick count compared afterwards
  // would be too high.
  while (!data.grabBallEnabled && waited < 100) {
    EXPECT_FALSE(machine.ChangeState(frame, S::GrabBallReady));
    EXPECT_EQ(machine.currentState, S::Idle);
    match.Driver().Step();
    ++waited;
  }
  const RoleData* asset = FindAsset(frame, match.Base(kStealer).roleData);
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(waited, match.TicksFor(asset->grabBallCDTime));
  EXPECT_TRUE(machine.ChangeState(frame, S::GrabBallReady));
}

TEST(QFSMAnimatorStateGrabBall, TheChaseRunsAtTheBallUntilItCanBeTakenOrIsHeld) {
  struct Case {
    SimFixed runPower;
    int holder;  // -1: the ball stays loose
  };
  // With run power 3 the chase runs, with 0 it drops to walking speed, and in the third case slot
  // 1 picks the ball up after the first tick, which must send the chaser to Idle on the next one.
  for (const Case c : {Case{SimFixed::FromInt(3), -1}, Case{SimFixed{}, -1}, Case{SimFixed::FromInt(3), 1}}) {
    TackleTestMatch match;
    match.Start();
    simfw::Frame& frame = match.Frame();
    match.Place(kStealer, {}, SimFixed{});
    match.LooseBall();
    match.Ball().position = AtBearing(4, 45, 0.11);
    RoleBase& chaser = match.Base(kStealer);
    chaser.roleRuntimeData.runPower = c.runPower;
    ASSERT_TRUE(match.Machine(kStealer).ChangeState(frame, S::GrabBall));
    match.Driver().Step();
    const RoleRuntimeData& data = chaser.roleRuntimeData;
    EXPECT_EQ(match.Mover(kStealer).maxSpeed,
              c.runPower > SimFixed{} ? data.moverSpeedRun : data.moverSpeedWalk);
    // The chaser starts out facing +Z with the ball at a bearing of 45 degrees, so x can grow only
    // if it turns within the first tick.
    EXPECT_GT(match.Position(kStealer).x, SimFixed{});  // turning toward the ball at +X+Z
    if (c.holder >= 0) {
      match.Base(c.holder).PickBall(frame, true);
      match.Driver().Step();
      EXPECT_EQ(match.State(kStealer), S::Idle);
      continue;
    }
    // Close enough to take it: the chase stops for the pick-up, which glues the ball in one tick.
    const SimVector3 reached = match.Position(kStealer);
    match.Ball().position = reached + match.Forward(kStealer) * Dec(0.5);
    match.Ball().position.y = Dec(0.11);
    match.BallBody().velocity = {};
    match.Driver().Step();
    EXPECT_EQ(match.State(kStealer), S::PickBallRun);
    // The comparison is exact: the tick that switches to the pick-up must not add a last step of
    // the chase.
    EXPECT_EQ(match.Position(kStealer), reached);
    match.Driver().Step();
    EXPECT_EQ(match.State(kStealer), S::Idle);
    EXPECT_EQ(match.Game().footballRight, kStealer);
    EXPECT_TRUE(chaser.roleRuntimeData.bindBall);
  }
}

TEST(QFSMAnimatorStateBeGrabBall, TheRobbedRoleIsStunnedForTheStealersTime) {
  TackleTestMatch match;
  match.Start();
  simfw::Frame& frame = match.Frame();
  match.Place(kStealer, {}, SimFixed{});
  match.Hold(0, Dec(0.2), Dec(0.8), Dec(180));
  // Both times are set before the steal because the value is passed on when it succeeds. They
  // differ so that the source is visible: 1.2 s is the stealer's, while 5 s would mean that the
  // victim's own time was used.
  match.Base(kStealer).roleRuntimeData.grabBallTime = Dec(1.2);
  match.Base(0).roleRuntimeData.grabBallTime = Dec(5);
  ASSERT_TRUE(match.Machine(kStealer).ChangeState(frame, S::GrabBallReady));
  // Steps until the victim leaves Idle, which is the tick of the robbery, so the next count covers
  // the stun alone.
  match.TicksIn(0, S::Idle);
  ASSERT_EQ(match.State(0), S::BeGrabBall);
  EXPECT_EQ(match.TicksIn(0, S::BeGrabBall), match.TicksFor(Dec(1.2)));
  EXPECT_EQ(match.State(0), S::Idle);
}

}  // namespace
}  // namespace Sim
