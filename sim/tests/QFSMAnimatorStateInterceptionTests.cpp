/*
 * Walks one role through the three interception states by entering them directly. The start state
 * turns to the ball and passes to the stay state when its clip ends; the stay state holds until
 * something else changes it; the exit state binds a held ball partway through its clip and then
 * returns to Idle.
 */
#include <gtest/gtest.h>

#include "sim/tests/TackleTestMatch.h"

namespace Sim {
namespace {

using Testing::Dec;
using Testing::TackleTestMatch;
using S = QFSMAnimatorEnum;

// No intent asks for an interception; the states still work when entered.
TEST(QFSMAnimatorStateInterceptionOnStart, FacesTheBallThenWaitsAndTheExitGluesAHeldBallAtItsTrigger) {
  TackleTestMatch match;
  match.Start();
  simfw::Frame& frame = match.Frame();
  constexpr int kRole = 2;
  match.Place(kRole, {}, SimFixed{});
  EXPECT_FALSE(match.Machine(0).ChangeState(frame, S::InterceptionOnStart));  // the holder
  match.LooseBall();
  match.Ball().position = {Dec(3), Dec(1), SimFixed{}};
  ASSERT_TRUE(match.Machine(kRole).ChangeState(frame, S::InterceptionOnStart));
  // The ball is 3 away and 1 high. A forward that followed the height would tilt by about 18
  // degrees and fail the limit of 0.1.
  EXPECT_LT(SimVector3::Angle(match.Forward(kRole), SimVector3::kRight).ToDouble(),
            0.1);  // level, toward the ball
  EXPECT_EQ(match.TicksIn(kRole, S::InterceptionOnStart),
            match.TicksFor(match.ClipTime(S::InterceptionOnStart)));
  EXPECT_EQ(match.State(kRole), S::InterceptionOnStay);
  // The result -1 means that the state was still active after 60 ticks.
  EXPECT_EQ(match.TicksIn(kRole, S::InterceptionOnStay, 60), -1);

  RoleBase& role = match.Base(kRole);
  role.PickBall(frame, true);
  ASSERT_TRUE(match.Machine(kRole).ChangeState(frame, S::InterceptionOnExit));
  const SimFixed trigger = match.Clip(S::InterceptionOnExit).AnimationEventDataList.at(0).TriggerTime;
  // Stops one tick short of the trigger, so the two bindBall checks around the next step pin the
  // binding to that exact tick.
  for (int tick = 1; tick < match.TicksFor(trigger); ++tick) match.Driver().Step();
  EXPECT_FALSE(role.roleRuntimeData.bindBall);
  match.Driver().Step();
  EXPECT_TRUE(role.roleRuntimeData.bindBall);
  // Binding does not have to put the ball on the bind point at once, so the test only asks that it
  // is closer by the end of the clip.
  const SimFixed away = SimVector3::Distance(match.Ball().position, role.GetBindBallPoint(frame));
  match.TicksIn(kRole, S::InterceptionOnExit);
  EXPECT_EQ(match.State(kRole), S::Idle);
  EXPECT_LT(SimVector3::Distance(match.Ball().position, role.GetBindBallPoint(frame)), away);
}

}  // namespace
}  // namespace Sim
