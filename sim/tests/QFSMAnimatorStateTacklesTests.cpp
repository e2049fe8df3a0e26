/*
 * Plays a sliding tackle from both sides, the tackler's and the victim's. The tackler goes through
 * TacklesOnStart, TacklesOnStay and TacklesOnExit, and the slide in the middle state decides what
 * happens to the ball; a holder who loses it goes through the matching BeTackles states and ends
 * in Idle. The tests either enter the wind-up, which spends tackle power, or enter the slide
 * directly when only its contact matters. Durations are compared in whole ticks taken from clip
 * lengths or role data, so retuned assets do not break them.
 */
#include <gtest/gtest.h>

#include "sim/tests/TackleTestMatch.h"

namespace Sim {
namespace {

using Testing::AtBearing;
using Testing::Dec;
using Testing::TackleTestMatch;
using S = QFSMAnimatorEnum;

constexpr int kTackler = 2;  // blue

// The ball's velocity on the ground plane: an untouched loose ball only falls.
SimVector3 Ground(SimVector3 v) { return {v.x, SimFixed{}, v.z}; }

// Compares whole vectors, so a wrong direction, a wrong speed or a vertical part each fail the
// check.
void ExpectAlong(SimVector3 velocity, SimVector3 direction, SimFixed speed, const char* what) {
  EXPECT_LT(SimVector3::Distance(velocity, direction.Normalized() * speed).ToDouble(), 0.01) << what;
}

// A single tick of the slide decides each case. An opponent's ball 10 degrees off the slide is
// taken, the same ball at 60 degrees is only knocked on, and at a distance of 1.3 it is missed. A
// loose ball can be poked but not won, and at a height of 0.7 it passes over the slide.
TEST(QFSMAnimatorStateTacklesOnStay, TheSlideTakesKnocksOnOrPokesTheBallInItsReach) {
  enum class Outcome { Take, KnockOn, Poke, Untouched };
  struct Case {
    const char* what;
    int holder;                        // -1: the ball is loose
    double distance, bearing, height;  // the ball from the tackler; a held ball is at foot height
    Outcome outcome;
  };
  const Case cases[] = {
      {"holder's ball ahead", 0, 0.8, 10, 0, Outcome::Take},
      {"holder's ball off to the side", 0, 0.8, 60, 0, Outcome::KnockOn},
      {"holder's ball out of reach", 0, 1.3, 0, 0, Outcome::Untouched},
      {"a team-mate's ball", 3, 0.8, 10, 0, Outcome::Untouched},
      {"loose ball on the ground", -1, 0.8, 30, 0.11, Outcome::Poke},
      {"loose ball above the reach height", -1, 0.5, 0, 0.7, Outcome::Untouched},
  };
  for (const Case& c : cases) {
    TackleTestMatch match;
    match.Start();
    simfw::Frame& frame = match.Frame();
    match.Place(kTackler, {}, SimFixed{});
    const SimVector3 ball = AtBearing(c.distance, c.bearing, c.height);
    if (c.holder >= 0) {
      match.Hold(c.holder, ball.x, ball.z, Dec(180));
    } else {
      match.LooseBall();
      match.Ball().position = ball;
      match.Machine(1).currentState = S::HoldBallRun;  // running after the loose ball, stopped by a poke
    }
    ASSERT_TRUE(match.Machine(kTackler).ChangeState(frame, S::TacklesOnStay));
    // Measured before the tick because a poke sends the ball along the line it had at contact.
    const SimVector3 toBall = (match.Ball().position - match.Position(kTackler)).Normalized();
    match.Driver().Step();

    const RoleBase& tackler = match.Base(kTackler);
    // Only contact with an opponent's ball counts as a won tackle; poking a loose ball raises no
    // success event.
    const bool won = c.outcome == Outcome::Take || c.outcome == Outcome::KnockOn;
    EXPECT_EQ(match.PlayerIds<EventTacklesSuccess>(),
              won ? std::vector<std::int32_t>{tackler.playerId} : std::vector<std::int32_t>{})
        << c.what;
    // Taking the ball ends the slide at once. After a knock-on, a poke or a miss the tackler keeps
    // sliding.
    EXPECT_EQ(match.State(kTackler), c.outcome == Outcome::Take ? S::Idle : S::TacklesOnStay) << c.what;
    if (c.holder < 0) {
      EXPECT_EQ(match.State(1), c.outcome == Outcome::Poke ? S::Idle : S::HoldBallRun) << c.what;
    }
    if (won) {
      EXPECT_EQ(match.State(c.holder), S::BeTacklesOnStart) << c.what;
      EXPECT_FALSE(match.Base(c.holder).HasBall()) << c.what;
      EXPECT_EQ(match.Base(c.holder).roleRuntimeData.beTacklesBallTime,
                tackler.roleRuntimeData.tacklesFallTime);
    } else if (c.holder >= 0) {
      EXPECT_EQ(match.Game().footballRight, c.holder) << c.what;
      EXPECT_NE(match.State(c.holder), S::BeTacklesOnStart) << c.what;
    }
    const SimVector3 velocity = match.BallBody().velocity;
    const SimFixed flyV = tackler.roleRuntimeData.tacklesFlyBallV;
    switch (c.outcome) {
      case Outcome::Take:
        EXPECT_EQ(match.Game().footballRight, kTackler);
        EXPECT_TRUE(tackler.roleRuntimeData.bindBall);
        break;
      case Outcome::KnockOn:
        // Along the slide, not along the line to the ball: the loose-ball poke does not redo it.
        EXPECT_TRUE(match.Game().canPickBall);
        // The ball lies 60 degrees off the forward, so a velocity aimed at it would differ from
        // the expected one by the full fly speed, far beyond the tolerance.
        ExpectAlong(velocity, match.Forward(kTackler), flyV, c.what);
        break;
      case Outcome::Poke:
        ExpectAlong(velocity, toBall, flyV, c.what);
        break;
      case Outcome::Untouched:
        EXPECT_EQ(Ground(velocity), SimVector3::kZero) << c.what;
        break;
    }
  }
}

TEST(QFSMAnimatorStateTacklesOnStart, WindUpSlideAndRecoveryAreTimedByClipsAndRoleData) {
  TackleTestMatch match;
  match.Start();
  simfw::Frame& frame = match.Frame();
  RoleBase& tackler = match.Base(kTackler);
  RoleRuntimeData& data = tackler.roleRuntimeData;
  match.Place(kTackler, {}, SimFixed{});
  // The role is placed facing +Z and the shot points to +X, so the entry has to turn it. The slide
  // is measured along x for the same reason.
  match.Intents(kTackler).shootDir = SimVector3::kRight;
  // Refused for the holder and below the tackle's cost; nothing is spent.
  data.tacklesPower = data.tacklesNeedPower - SimFixed{1};
  EXPECT_FALSE(match.Machine(kTackler).ChangeState(frame, S::TacklesOnStart));
  EXPECT_FALSE(match.Machine(0).ChangeState(frame, S::TacklesOnStart));
  EXPECT_EQ(data.tacklesPower, data.tacklesNeedPower - SimFixed{1});
  data.tacklesPower = data.tacklesMaxPower;
  ASSERT_TRUE(match.Machine(kTackler).ChangeState(frame, S::TacklesOnStart));
  // The cost is paid on entry, before any tick has run.
  EXPECT_EQ(data.tacklesPower, data.tacklesMaxPower - data.tacklesNeedPower);
  EXPECT_LT(SimVector3::Angle(match.Forward(kTackler), SimVector3::kRight),
            Dec(0.1));  // faces the shot at once

  // The wind-up stands for its clip; the tackle is counted once, as the slide starts.
  std::vector<std::int32_t> counted;
  int ticks = 0;
  // Events are gathered after every step because the list holds only the latest tick's; reading it
  // once after the loop would miss a count raised earlier or raised twice.
  while (match.State(kTackler) == S::TacklesOnStart && ticks < 100) {
    match.Driver().Step();
    ++ticks;
    for (const std::int32_t id : match.PlayerIds<EventTacklesCount>()) counted.push_back(id);
  }
  EXPECT_EQ(ticks, match.TicksFor(match.ClipTime(S::TacklesOnStart)));
  EXPECT_EQ(match.State(kTackler), S::TacklesOnStay);
  EXPECT_EQ(counted, std::vector<std::int32_t>{tackler.playerId});
  EXPECT_EQ(match.Position(kTackler), SimVector3::kZero);

  // The slide runs along the forward for tacklesDis / tacklesSpeed and stops.
  EXPECT_EQ(match.TicksIn(kTackler, S::TacklesOnStay), match.TicksFor(data.tacklesDis / data.tacklesSpeed));
  EXPECT_TRUE(match.PlayerIds<EventTacklesCount>().empty());
  EXPECT_EQ(match.State(kTackler), S::TacklesOnExit);
  const SimVector3 slid = match.Position(kTackler);
  // The slide ends on a whole tick, so its length may differ from tacklesDis by up to one tick of
  // travel.
  EXPECT_NEAR(slid.x.ToDouble(), data.tacklesDis.ToDouble(),
              (data.tacklesSpeed * frame.DeltaTime()).ToDouble());
  EXPECT_EQ(match.Mover(kTackler).velocity, SimVector3::kZero);
  EXPECT_EQ(match.TicksIn(kTackler, S::TacklesOnExit), match.TicksFor(match.ClipTime(S::TacklesOnExit)));
  EXPECT_EQ(match.State(kTackler), S::Idle);
  EXPECT_EQ(match.Position(kTackler), slid);
}

// The loop stops one tick before the wind-up ends, and the unverified step then crosses into the
// slide. The state must change as usual while the count is held back, since a predicted tick may
// be simulated again and would be counted twice.
TEST(QFSMAnimatorStateTacklesOnStay, TheTackleIsCountedOnVerifiedTicksOnly) {
  TackleTestMatch match;
  match.Start();
  match.Place(kTackler, {}, SimFixed{});
  ASSERT_TRUE(match.Machine(kTackler).ChangeState(match.Frame(), S::TacklesOnStart));
  const int windUp = match.TicksFor(match.ClipTime(S::TacklesOnStart));
  for (int tick = 1; tick < windUp; ++tick) match.Driver().Step();
  match.Driver().Step(false);
  EXPECT_EQ(match.State(kTackler), S::TacklesOnStay);
  EXPECT_TRUE(match.PlayerIds<EventTacklesCount>().empty());
}

TEST(QFSMAnimatorStateBeTacklesOnStart, TheVictimFallsSlidingAndStaysDownForTheTacklersFallTime) {
  TackleTestMatch match;
  match.Start();
  simfw::Frame& frame = match.Frame();
  match.Place(kTackler, {}, SimFixed{});
  // The ball lies about 0.81 away and 7 degrees off the slide, close to the case that is taken
  // outright, so the first tick brings the victim down.
  match.Hold(0, Dec(0.1), Dec(0.8), Dec(180));
  // The tackler's fall time decides, whatever the victim's own data holds.
  match.Base(kTackler).roleRuntimeData.tacklesFallTime = Dec(1.5);
  match.Base(0).roleRuntimeData.tacklesFallTime = Dec(4);
  ASSERT_TRUE(match.Machine(kTackler).ChangeState(frame, S::TacklesOnStay));
  match.Driver().Step();
  ASSERT_EQ(match.State(0), S::BeTacklesOnStart);
  const RoleRuntimeData& victim = match.Base(0).roleRuntimeData;
  EXPECT_EQ(match.Mover(0).maxSpeed, victim.beTacklesMoveSpeed);

  // The fall slides along the victim's forward inside event 0's window only.
  const AnimationEventData window = match.Clip(S::BeTacklesOnStart).AnimationEventDataList.at(0);
  const SimVector3 fallStart = match.Position(0);
  int ticks = 0;
  SimVector3 windowEnd = fallStart;
  while (match.State(0) == S::BeTacklesOnStart && ticks < 100) {
    match.Driver().Step();
    ++ticks;
    // The state is tested first because the elapsed time restarts with the next state and would
    // look as if it were inside the window again.
    if (match.State(0) == S::BeTacklesOnStart && match.Elapsed(0) <= window.EndTime)
      windowEnd = match.Position(0);
  }
  EXPECT_EQ(ticks, match.TicksFor(match.ClipTime(S::BeTacklesOnStart)));
  EXPECT_LT(windowEnd.z, fallStart.z - Dec(0.5));  // facing -Z
  // Equal positions show that nothing moved the victim between the end of the window and the end
  // of the fall.
  EXPECT_EQ(match.Position(0), windowEnd);
  EXPECT_EQ(match.Mover(0).velocity, SimVector3::kZero);

  // A result of 4 s here would mean that the victim's own fall time was used.
  EXPECT_EQ(match.TicksIn(0, S::BeTacklesOnStay), match.TicksFor(Dec(1.5)));
  EXPECT_EQ(match.State(0), S::BeTacklesOnExit);
  EXPECT_EQ(match.TicksIn(0, S::BeTacklesOnExit), match.TicksFor(match.ClipTime(S::BeTacklesOnExit)));
  EXPECT_EQ(match.State(0), S::Idle);
}

}  // namespace
}  // namespace Sim
