/*
 * Plays a slide tackle and a standing steal by a blue defender on the red ball holder. Each test
 * places the two roles, presses one button for a single tick, then steps until a role changes
 * state and checks the states, the holder and the events. PlayerIds sees only the last tick's
 * events, so each event check has to follow the step that raised the event, before any further
 * stepping.
 */
#include <gtest/gtest.h>

#include "sim/tests/TackleTestMatch.h"

namespace Sim {
namespace {

using Testing::Dec;
using Testing::TackleTestMatch;
using S = QFSMAnimatorEnum;

constexpr int kDefender = 2;  // blue, without the ball; red 0 holds it

TEST(QFSMAnimatorStateTacklesOnStart, ShootWithoutTheBallSlidesIntoTheHolderAndWinsItsBall) {
  TackleTestMatch match;
  match.Start();
  // The defender starts turned 90 degrees away from its target, so the angle check below shows
  // that the aim of the press turned it.
  match.Place(kDefender, {}, Dec(90));
  // The ball lies 2.4 straight ahead of the defender, with the holder facing back toward it.
  match.Hold(0, SimFixed{}, Dec(2.4), Dec(180));
  match.Press(kDefender, true, false, SimVector3::kForward);
  ASSERT_EQ(match.State(kDefender), S::TacklesOnStart);
  EXPECT_LT(SimVector3::Angle(match.Forward(kDefender), SimVector3::kForward).ToDouble(), 0.1);
  // StepUntil gives -1 when its limit runs out, so a state that is never reached fails here.
  ASSERT_GT(match.StepUntil([&] { return match.State(kDefender) == S::TacklesOnStay; }), 0);
  EXPECT_EQ(match.PlayerIds<EventTacklesCount>(), std::vector<std::int32_t>{match.Base(kDefender).playerId});
  // The slide reaches the ball straight ahead: the tackler stops with it, the holder falls.
  ASSERT_GT(match.StepUntil([&] { return match.State(kDefender) != S::TacklesOnStay; }), 0);
  EXPECT_EQ(match.State(kDefender), S::Idle);
  EXPECT_EQ(match.Game().footballRight, kDefender);
  EXPECT_EQ(match.State(0), S::BeTacklesOnStart);
  EXPECT_EQ(match.PlayerIds<EventTacklesSuccess>(),
            std::vector<std::int32_t>{match.Base(kDefender).playerId});
  EXPECT_GT(match.StepUntil([&] { return match.State(0) == S::Idle; }), 0);
  EXPECT_EQ(match.Game().footballRight, kDefender);
}

TEST(QFSMAnimatorStateGrabBallReady, KickDownBesideTheHolderPokesItsBallAwayAtTheWindowAndChasesIt) {
  TackleTestMatch match;
  match.Start();
  match.Place(kDefender, {}, SimFixed{});
  // The ball is 0.2 to the side and 0.8 ahead, about 0.82 from the defender on the ground.
  match.Hold(0, Dec(0.2), Dec(0.8), Dec(180));
  match.Press(kDefender, false, true);
  ASSERT_EQ(match.State(kDefender), S::GrabBallReady);
  EXPECT_EQ(match.PlayerIds<EventTacklesCount>(), std::vector<std::int32_t>{match.Base(kDefender).playerId});
  const SimFixed windowStart = match.Clip(S::GrabBallReady).AnimationEventDataList.at(0).StartTime;
  // The poke must come on the first tick at or after the window's start. With steps of 0.03 s, a
  // window at 0.1 s would mean the fourth tick, since three steps reach only 0.09 s.
  EXPECT_EQ(match.StepUntil([&] { return match.State(kDefender) != S::GrabBallReady; }),
            match.TicksFor(windowStart));
  EXPECT_EQ(match.State(kDefender), S::GrabBall);
  EXPECT_EQ(match.State(0), S::BeGrabBall);
  EXPECT_TRUE(match.Game().canPickBall);
  EXPECT_GT(match.BallBody().velocity.z, Dec(10));  // poked on ahead of the stealer
  EXPECT_EQ(match.PlayerIds<EventTacklesSuccess>(),
            std::vector<std::int32_t>{match.Base(kDefender).playerId});
  // The stealer runs the ball down and ends standing with it glued.
  const int chased = match.StepUntil(
      [&] { return match.State(kDefender) != S::GrabBall; }, 600);
  ASSERT_GT(chased, 0);
  // Leaving GrabBall is not yet standing, so one more tick is stepped before Idle is expected.
  match.Driver().Step();
  EXPECT_EQ(match.State(kDefender), S::Idle);
  EXPECT_EQ(match.Game().footballRight, kDefender);
}

}  // namespace
}  // namespace Sim
