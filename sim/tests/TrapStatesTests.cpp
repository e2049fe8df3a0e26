/*
 * Exercises the states in which a role traps, chases or picks up the ball, by entering them
 * directly on a small match and checking which states get announced, who owns the ball, whether it
 * is glued to the foot and where it lies. Most tests share one fixture: it places three roles, and
 * a test sets ball, owner and intents, enters a state, then runs that role's machine at a chosen
 * clip time without stepping the match. Intents persist between calls, so the order in which they
 * are set and states entered matters. One test instead steps a whole match from player input.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/simfw/physics/CharacterMover.h"
#include "sim/data/ClipData.h"
#include "sim/fsm/QFSMAnimatorState.h"
#include "sim/io/Events.h"
#include "sim/io/Input.h"
#include "sim/match/PlayerState.h"
#include "sim/states/QFSMAnimatorStateTrackBallRun.h"
#include "sim/tests/RoleTestMatch.h"

namespace Sim {
namespace {

using Custom::Logic::FSMAnimator::QFSMAnimatorStateTrackBallRun;
using Testing::AtBearing;
using Testing::Dec;
using Testing::RoleTestMatch;
using S = QFSMAnimatorEnum;

// Slot numbers double as values of `footballRight` and as the player index of events, so
// assertions compare against them directly; a loose ball has `footballRight` -1.
constexpr int kTeamMate = 0;  // red
constexpr int kSelf = 1;      // red, at the origin facing +Z
constexpr int kOpponent = 2;  // blue

// Three roles in play with the ball loose at rest. The states' operations run on the frame between
// ticks, with clip time set by hand, so nothing else moves meanwhile.
class TrapStatesTest : public ::testing::Test {
 protected:
  // Starts from a state most traps accept at once: the ball lies loose 1 in front of `kSelf`,
  // inside ground reach, while the other two roles stand 8 away on either side.
  void SetUp() override {
    match.Start();
    match.Game().openBall = SimBool::From(true);
    match.LooseBall();
    match.Place(kTeamMate, {Dec(-8), {}, {}});
    match.Place(kSelf, {});
    match.Place(kOpponent, {Dec(8), {}, {}}, Dec(180));
    match.Ball().position = AtBearing(1, 0, 0.11);
  }
  simfw::Frame& Frame() { return match.Frame(); }
  PlayerState& Want(int slot = kSelf) { return match.Intents(slot); }
  QFSMAnimatorManager& Machine(int slot = kSelf) { return match.Machine(slot); }
  RoleBase& Base(int slot = kSelf) { return match.Base(slot); }
  simfw::SimTransform& At(int slot = kSelf) { return match.Transform(match.Role(slot)); }
  SimVector3 Forward(int slot = kSelf) { return match.Forward(slot); }
  QFSMAnimatorState& Clock(EntityHandle entity) { return *QFSMAnimatorState::GetInstance(Frame(), entity); }
  // Owning the ball and having it glued are separate facts: a trap owns the ball before it glues
  // it. Both calls are needed for an ordinary holder.
  void Give(int slot) {
    Base(slot).PickBall(Frame(), true);
    Base(slot).BindBall(Frame(), true);
  }
  // The states `slot` announced while `action` ran.
  template <class Action>
  std::vector<int> Announced(Action action, int slot = kSelf) {
    // The driver's event list keeps growing, so the count taken here marks where this action's
    // events begin. With 5 events before and 7 after, entries 5 and 6 are examined, and those of
    // other slots are skipped.
    const std::size_t before = match.Driver().EventsOf<EventFSMAnimator>().size();
    action();
    const auto events = match.Driver().EventsOf<EventFSMAnimator>();
    std::vector<int> states;
    for (std::size_t i = before; i < events.size(); ++i) {
      if (events[i].playerRef.Index() == slot) states.push_back(events[i].state);
    }
    return states;
  }
  // Drops the result of ChangeState and returns what was announced; tests about acceptance call
  // ChangeState themselves.
  std::vector<int> Enter(S state, int slot = kSelf) {
    return Announced([&] { Machine(slot).ChangeState(Frame(), state); }, slot);
  }
  // Runs the tick of `slot` as if `seconds` had passed since its state was entered.
  std::vector<int> TickAt(double seconds, int slot = kSelf) {
    // Moves the state's start back instead of moving the frame's time forward. The seconds are
    // therefore absolute clip time, not added up over calls: TickAt(0.05) followed by TickAt(0.2)
    // runs at 0.2, not 0.25.
    Clock(match.Role(slot)).startTime = Frame().ElapsedTime() - Dec(seconds);
    return Announced([&] { Machine(slot).Update(Frame()); }, slot);
  }
  // The tolerance is inclusive and applies to the 3D distance, so a height error counts too.
  bool Near(const SimVector3& a, const SimVector3& b, double tolerance = 0.01) {
    return SimVector3::Distance(a, b) <= Dec(tolerance);
  }

  // The count must cover the three slot constants above.
  RoleTestMatch match{3};
};

using QFSMAnimatorStateControlBallTest = TrapStatesTest;
using QFSMAnimatorStateTrackBallRunTest = TrapStatesTest;
using QFSMAnimatorStatePickBallBaseTest = TrapStatesTest;
using QFSMAnimatorStateTrackBallWalkTest = TrapStatesTest;
using QFSMAnimatorStateMinControlBallTest = TrapStatesTest;

// Checks the entry guard alone, on both sides of each limit; nothing is ticked.
TEST_F(QFSMAnimatorStateControlBallTest, TrapsOnlyABallWithinGroundReachAndNeverForTheHolder) {
  struct Case {
    double distance, angle, height;
    bool accepted;
  };
  // With the role at the origin, the second ball is about 1.195 away in 3D and accepted, the third
  // about 1.255 and refused. The last is only 0.3 away on the ground but about 1.33 in 3D, hence
  // refused.
  const Case cases[] = {
      {0.5, 0, 0.11, true},
      {1.19, 170, 0.11, true},  // the default trap sector is the full circle
      {1.25, 0, 0.11, false},   // beyond controlBallGroundDis
      {0.3, 0, 1.3, false},     // measured in 3D: a ball overhead is out of reach
  };
  for (const Case& c : cases) {
    match.LooseBall();
    match.Ball().position = AtBearing(c.distance, c.angle, c.height);
    EXPECT_EQ(Machine().ChangeState(Frame(), S::ControlBall), c.accepted) << c.distance << " at " << c.angle;
    // Back to Idle so that each case enters from the same state, whether or not the previous one
    // was accepted.
    Machine().ChangeState(Frame(), S::Idle);
  }
  match.LooseBall();
  match.Ball().position = AtBearing(0.5, 0, 0.11);
  // Same ball position as the accepted first case, so ownership is what makes the guard refuse.
  Give(kSelf);
  EXPECT_FALSE(Machine().ChangeState(Frame(), S::ControlBall));
}

TEST_F(QFSMAnimatorStateControlBallTest, StopsTheBallDeadOwnsItGluesItInTheWindowAndSnapsItToTheFootAtTheEnd) {
  // The ball lies at +Z, so this rolls it toward the role; the zero velocity checked below must
  // come from the trap.
  match.BallBody().velocity = {SimFixed{}, SimFixed{}, Dec(-3)};
  // Announced states are compared as enumerator numbers: 39 is ControlBall here, and 1 at the end
  // of this test is Idle.
  EXPECT_EQ(Enter(S::ControlBall), std::vector<int>{39});
  EXPECT_EQ(match.Game().footballRight, kSelf);
  EXPECT_TRUE(Base().HasBall());
  EXPECT_FALSE(Base().roleRuntimeData.bindBall);
  EXPECT_EQ(match.BallBody().velocity, SimVector3{});
  // Turned toward a ball off to the side while it is not glued yet.
  match.Ball().position = AtBearing(1, 60, 0.11);
  // 0.05 lies before the window of event 0: the role already turns, but the ball stays unglued.
  EXPECT_TRUE(TickAt(0.05).empty());
  EXPECT_FALSE(Base().roleRuntimeData.bindBall);
  EXPECT_GT(SimVector3::Angle(Forward(), SimVector3::kForward), Dec(10));
  // Inside event 0's window: glued and drawn toward the foot.
  const SimFixed before = SimVector3::Distance(match.Ball().position, Base().GetBindBallPoint(Frame()));
  // One tick inside the window must bring the ball closer, though not yet onto the foot; that is
  // demanded only at the clip's end.
  EXPECT_TRUE(TickAt(0.2).empty());
  EXPECT_TRUE(Base().roleRuntimeData.bindBall);
  EXPECT_LT(SimVector3::Distance(match.Ball().position, Base().GetBindBallPoint(Frame())), before);
  // At the clip's end: on the foot, and a still role stands.
  EXPECT_EQ(TickAt(0.6), std::vector<int>{1});
  EXPECT_TRUE(Near(match.Ball().position, Base().GetBindBallPoint(Frame())));
  EXPECT_EQ(match.Game().footballRight, kSelf);
}

// Each case enters the trap with the ball in reach, then sets up ownership, power and intents
// before the tick that ends the clip. Running needs power with or without the ball; without it the
// role falls back to the matching walk.
TEST_F(QFSMAnimatorStateControlBallTest, AtTheEndTheRoleMovesOnAndARefusedSprintWalks) {
  struct Case {
    const char* what;
    bool holder, run, lowPower;
    SimVector3 stick;
    S state;
  };
  const SimVector3 left = SimVector3::kLeft;
  const Case cases[] = {
      {"holder standing", true, false, false, {}, S::Idle},
      {"holder dribbling", true, false, false, left, S::HoldBallWalk},
      {"holder sprinting", true, true, false, left, S::HoldBallRunReady},
      {"holder without dribble power", true, true, true, left, S::HoldBallWalk},
      {"missed, walking", false, false, false, left, S::Walk},
      {"missed, running", false, true, false, {}, S::Run},
      {"missed, without sprint power", false, true, true, left, S::Walk},
  };
  for (const Case& c : cases) {
    match.LooseBall();
    Machine().ChangeState(Frame(), S::Idle);
    match.Ball().position = AtBearing(1, 0, 0.11);
    ASSERT_TRUE(Machine().ChangeState(Frame(), S::ControlBall)) << c.what;
    // The ball has to change hands after the entry, because entering beside a loose ball makes
    // this role its owner. The clip then ends with no ball to hold.
    if (!c.holder) {
      match.LooseBall();
      Give(kOpponent);
    }
    RoleRuntimeData& data = Base().roleRuntimeData;
    // Power is written in every case, so a drained role does not carry over into the next one.
    data.runPower = c.lowPower ? SimFixed{} : data.runMaxPower;
    Want().run = SimBool::From(c.run);
    Want().moveDir = c.stick;
    EXPECT_EQ(TickAt(0.6), std::vector<int>{static_cast<int>(c.state)}) << c.what;
  }
}

// The entry completes before the shot replaces it within the same call, so both states are
// announced, in that order. Unlike a plain entry, which leaves the ball unglued until the window,
// this one ends with it glued.
TEST_F(QFSMAnimatorStateControlBallTest, AShotPressedAtEntryTrapsTheBallFirstThenShootsIt) {
  match.BallBody().velocity = {SimFixed{}, SimFixed{}, Dec(-3)};
  Want().shootBall = SimBool::From(true);
  EXPECT_EQ(Enter(S::ControlBall), (std::vector<int>{39, 8}));
  EXPECT_EQ(Machine().currentState, S::ShootBallReady);
  // `afterState` holds the state that was just left, not one still to come.
  EXPECT_EQ(Machine().afterState, S::ControlBall);
  EXPECT_EQ(match.Game().footballRight, kSelf);
  EXPECT_TRUE(Base().roleRuntimeData.bindBall);
  EXPECT_EQ(match.BallBody().velocity, SimVector3{});
}

TEST_F(QFSMAnimatorStateControlBallTest, AShotOrKnockOnDuringTheTrapIsTakenFromIt) {
  struct Case {
    bool shoot, trip;
    std::vector<int> announced;
    bool glued;
  };
  // The lists hold every state passed through in one tick: a shot goes through HoldBallWalk (4)
  // before ShootBallReady (8), while the knock-on goes straight to its state.
  const Case cases[] = {
      {true, false, {4, 8}, true},   // glued, through the dribble into the shot
      {false, true, {32}, false},    // the knock-on takes the ball as it lies, unglued
  };
  for (const Case& c : cases) {
    match.LooseBall();
    Machine().ChangeState(Frame(), S::Idle);
    match.Ball().position = AtBearing(1, 0, 0.11);
    // The shot intent left by the previous case must be cleared before entering, or the entry
    // itself would lead on to the shot, as in the test above.
    Want().shootBall = SimBool{};
    ASSERT_TRUE(Machine().ChangeState(Frame(), S::ControlBall));
    Want().shootBall = SimBool::From(c.shoot);
    Want().tripBall = SimBool::From(c.trip);
    // 0.05 is before the clip's glue window, so a glued ball here comes from the shot's path and
    // not from the trap's own timing.
    EXPECT_EQ(TickAt(0.05), c.announced);
    EXPECT_EQ(static_cast<bool>(Base().roleRuntimeData.bindBall), c.glued);
    EXPECT_TRUE(Base().HasBall());
  }
}

// The trap may be entered beside a ball somebody else owns, but then it only plays: ownership,
// glue and ball position stay as they were, even at 0.2, inside the glue window.
TEST_F(QFSMAnimatorStateControlBallTest, TakesNothingFromAnotherOwner) {
  Give(kOpponent);
  match.Ball().position = AtBearing(0.8, 0, 0.11);
  const SimVector3 ballAt = match.Ball().position;
  EXPECT_EQ(Enter(S::ControlBall), std::vector<int>{39});
  EXPECT_EQ(match.Game().footballRight, kOpponent);
  EXPECT_FALSE(Base().HasBall());
  TickAt(0.2);
  EXPECT_FALSE(Base().roleRuntimeData.bindBall);
  EXPECT_EQ(match.Ball().position, ballAt);
}

TEST_F(QFSMAnimatorStateControlBallTest, AMissedTrapWithTrackHeldTurnsIntoAWalkingChaseOrWaitsForChasePower) {
  // Entered while the ball is loose, so the role owns it first and then loses it; this differs
  // from entering beside an opponent's ball.
  Enter(S::ControlBall);
  match.LooseBall();  // the ball is taken away during the trap
  Give(kOpponent);
  Want().trackBall = SimBool::From(true);
  RoleRuntimeData& data = Base().roleRuntimeData;
  // One raw fixed-point unit short of the need, the smallest possible shortfall, so the comparison
  // is tested right at its edge.
  data.trackBallPower = data.trackBallNeedPower - SimFixed{1};
  // Ticking twice past the clip's end shows that the role keeps waiting in the trap instead of
  // leaving on a later tick.
  for (int retry = 0; retry < 2; ++retry) {
    EXPECT_TRUE(TickAt(0.7).empty());
    EXPECT_EQ(Machine().currentState, S::ControlBall);
  }
  data.trackBallPower = data.trackBallNeedPower;
  // With exactly the needed power the chase starts: TrackBallRun (30) is entered and gives way to
  // TrackBallWalk (29) within the same tick, which is why `afterState` names the run.
  EXPECT_EQ(TickAt(0.7), (std::vector<int>{30, 29}));
  EXPECT_EQ(Machine().currentState, S::TrackBallWalk);
  EXPECT_EQ(Machine().afterState, S::TrackBallRun);
}

// Through the input, on the default clips: kick-down beside a loose ball traps it at once, the ball
// is glued on the first tick inside the clip's window of event 0 and lies on the foot, the role
// standing, from the clip's end.
TEST(QFSMAnimatorStateControlBall, KickDownBesideALooseBallTrapsItAndGluesItInTheClipsWindow) {
  // Uses its own match of two instead of the fixture, since here real steps have to move the
  // clock, the input and the ball together.
  RoleTestMatch match(2);
  match.Start();
  match.Game().openBall = SimBool::From(true);
  match.Place(0, {Dec(-8), {}, Dec(-8)});
  match.Place(1, {});
  match.LooseBall();
  match.Ball().position = {SimFixed{}, Dec(0.11), Dec(1.1)};  // beyond the automatic pick-up's reach
  match.BallBody().velocity = {SimFixed::kOne, {}, {}};      // rolling across
  Input kickDown{};
  kickDown.kickDown = SimBool::From(true);
  match.Driver().SetInput(1, kickDown);
  match.Driver().Step();
  QFSMAnimatorManager& machine = match.Machine(1);
  RoleBase& role = match.Base(1);
  ASSERT_EQ(machine.currentState, S::ControlBall);
  EXPECT_EQ(match.Game().footballRight, 1);
  EXPECT_EQ(match.BallBody().velocity, SimVector3{});
  // The press lasts for one step. With no stick or button in the later steps, the role must end in
  // Idle rather than in a walk or dribble.
  match.Driver().SetInput(1, Input{});
  const QFSMAnimatorState& clock = *QFSMAnimatorState::GetInstance(match.Frame(), match.Role(1));
  // The clip is looked up from the running state, so the expected ticks below follow the clip data
  // instead of being written in by hand.
  const auto* clip = match.Frame().FindAsset<ClipData>(clock.clipData.Id());
  ASSERT_NE(clip, nullptr);
  ASSERT_FALSE(clip->AnimationEventDataList.empty());
  // The tick (after the entry) at which the clock first reaches a clip time.
  const auto tickAt = [&](SimFixed time) {
    // Finds the smallest count whose elapsed time is not below `time`: with a tick of 0.1, a time
    // of 0.25 gives 3 and a time of 0.3 or less gives at most 3, barring rounding. A time of zero
    // gives 0.
    int tick = 0;
    while (match.Frame().DeltaTime() * tick < time) ++tick;
    return tick;
  };
  const int glue = tickAt(clip->AnimationEventDataList[0].StartTime);
  // Playback speed shortens the clip: a length of 1 at speed 2 would end at 0.5.
  const int end = tickAt(clip->TotalLength / clip->Speed);
  // Without this order the loop could not see the ball glued while the trap is still running.
  ASSERT_LT(glue, end);
  // Counting starts at 1 because the step that entered the trap is tick 0. Both changes are
  // checked on every tick, so being one tick early or late fails.
  for (int tick = 1; tick <= end; ++tick) {
    match.Driver().Step();
    EXPECT_EQ(static_cast<bool>(role.roleRuntimeData.bindBall), tick >= glue) << "tick " << tick;
    EXPECT_EQ(machine.currentState, tick < end ? S::ControlBall : S::Idle) << "tick " << tick;
  }
  EXPECT_LT(SimVector3::Distance(match.Ball().position, role.GetBindBallPoint(match.Frame())), Dec(0.01));
  EXPECT_EQ(match.Game().footballRight, 1);
}

// Calls the chase point function directly, with no state entered. The point lies 2 from the holder
// on the line to the goal the chaser's team defends, and the half decides which goal that is.
TEST_F(QFSMAnimatorStateTrackBallRunTest, TheChasePointLiesBeforeTheHolderTowardTheGoalTheChaserDefends) {
  struct Case {
    int chaser;
    bool secondHalf;
    SimVector3 holder;
    double goalZ;  // where the red goal stands
    SimVector3 point;
  };
  const SimFixed y = Dec(0.25);  // the chaser's own height is kept
  // For the holder at (3, 0, 4) the way to the goal is (-3, 0, -34), about 34.13 long. Two units
  // along it are about (-0.176, 0, -1.992), giving (2.824, 2.008) in x and z. In the wall case the
  // open point would be z = -33, and the wall holds it at -32.
  const Case cases[] = {
      {kSelf, false, {}, -30, {SimFixed{}, y, Dec(-2)}},     // red defends the red goal at -Z
      {kSelf, true, {}, -30, {SimFixed{}, y, Dec(2)}},       // and the blue one after the ends swap
      {kOpponent, false, {}, -30, {SimFixed{}, y, Dec(2)}},  // blue defends the blue goal at +Z
      {kOpponent, true, {}, -30, {SimFixed{}, y, Dec(-2)}},
      {kSelf, false, {Dec(3), {}, Dec(4)}, -30, {Dec(2.8242), y, Dec(2.0077)}},
      // A wall 1 behind the holder, toward the goal: the point is on the wall.
      {kSelf, false, {SimFixed{}, Dec(0.5), Dec(-31)}, -40, {SimFixed{}, y, Dec(-32)}},
  };
  for (const Case& c : cases) {
    match.Game().halfOver = SimBool::From(c.secondHalf);
    match.Transform(match.Game().redGoal).position = {SimFixed{}, SimFixed{}, Dec(c.goalZ)};
    const EntityHandle holder = match.Role(c.chaser == kSelf ? kOpponent : kSelf);
    // The chaser's x and z do not enter any expected point; its height does.
    At(c.chaser).position = {Dec(-5), y, Dec(5)};
    match.Transform(holder).position = c.holder;
    const SimVector3 point = QFSMAnimatorStateTrackBallRun::GetTrackBallEnemyRolePos(Frame(), match.Game(),
                                                                                     match.Role(c.chaser), holder);
    EXPECT_TRUE(Near(point, c.point)) << c.chaser << (c.secondHalf ? " second half " : " first half ")
                                      << point.x.ToDouble() << " " << point.y.ToDouble() << " "
                                      << point.z.ToDouble();
  }
}

// Every case sets owner, position, facing and power afresh, then checks both the guard's answer
// and whether the refused role was turned.
TEST_F(QFSMAnimatorStateTrackBallRunTest, GuardRefusesTheHolderLowPowerAndAChaserAlreadyInPlace) {
  struct Case {
    const char* what;
    int owner;  // -1: loose
    SimVector3 self;
    SimFixed power;
    bool accepted, turned;
  };
  const SimFixed enough = Base().roleRuntimeData.trackBallNeedPower;
  // The opponent holder at (8, 0, 0): its chase point is 2 toward the red goal at (0, 0, -30).
  const SimVector3 towardGoal = (SimVector3{SimFixed{}, SimFixed{}, Dec(-30)} - At(kOpponent).position).Normalized();
  // Works out to about (7.48, 0, -1.93). The in-place case stands 0.4 from it toward +Z, so facing
  // the point means turning round to -Z.
  const SimVector3 chasePoint = At(kOpponent).position + towardGoal * SimFixed::FromInt(2);
  const Case cases[] = {
      {"loose ball", -1, {}, enough, true, false},
      {"too little chase power", -1, {}, enough - SimFixed{1}, false, false},
      {"holder", kSelf, {}, enough, false, false},
      {"team-mate holder near", kTeamMate, At(kTeamMate).position + SimVector3{Dec(0.4), {}, {}}, enough, false, false},
      {"team-mate holder far", kTeamMate, At(kTeamMate).position + SimVector3{Dec(0.6), {}, {}}, enough, true, false},
      {"at the chase point", kOpponent, chasePoint + SimVector3{{}, {}, Dec(0.4)}, enough, false, true},
      {"away from the chase point", kOpponent, {}, enough, true, false},
  };
  for (const Case& c : cases) {
    // Takes the ball from the previous case's owner before it is given to the next.
    match.LooseBall();
    if (c.owner >= 0) Give(c.owner);
    At().position = c.self;
    // The in-place case turns the role, so the facing is reset or the angle check of the following
    // case would see the old turn.
    At().rotation = SimQuaternion::kIdentity;
    Base().roleRuntimeData.trackBallPower = c.power;
    EXPECT_EQ(Machine().ChangeState(Frame(), S::TrackBallRun), c.accepted) << c.what;
    // A chaser in place is turned to face the chase point (straight ahead is +Z, the point is at -Z).
    EXPECT_EQ(SimVector3::Angle(Forward(), SimVector3::kForward) > Dec(90), c.turned) << c.what;
    Machine().ChangeState(Frame(), S::Idle);
  }
}

// First checks turning and running toward a distant ball, then how the chase ends once the ball is
// in reach.
TEST_F(QFSMAnimatorStateTrackBallRunTest, ChasesUntilInPlaceOrTheBallIsInReach) {
  Want().trackBall = SimBool::From(true);
  match.Ball().position = AtBearing(6, 90, 0.11);  // to the right
  ASSERT_EQ(Enter(S::TrackBallRun), std::vector<int>{30});
  simfw::CharacterMover& mover = match.Mover(kSelf);
  EXPECT_EQ(mover.maxSpeed, Base().roleRuntimeData.moverSpeedTrackBallRun);
  // Each tick turns toward the ball and steps along the forward.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(TickAt(0.1 * i).empty());
  EXPECT_GT(At().position.x, Dec(0.3));
  EXPECT_LT(SimVector3::Angle(Forward(), SimVector3::kRight), Dec(30));
  // A ball at rest within reach is taken at once; a fast one is trapped.
  struct Case {
    SimFixed speed;
    S state;
  };
  // Ball speed decides the ending: at 0 the role goes straight to a glued dribble, at 8 it starts
  // a trap, which owns the ball at once but leaves it unglued.
  for (const Case c : {Case{Dec(0), S::HoldBallWalk}, Case{Dec(8), S::ControlBall}}) {
    match.LooseBall();
    // The first case ends in a dribble and the second must begin with a fresh chase, so the role
    // passes through Idle with the ball loose.
    Machine().ChangeState(Frame(), S::Idle);
    Machine().ChangeState(Frame(), S::TrackBallRun);
    match.Ball().position = At().position + Forward() * Dec(0.5) + SimVector3{{}, Dec(0.11), {}};
    match.BallBody().velocity = Forward() * c.speed;
    EXPECT_EQ(TickAt(0.1), std::vector<int>{static_cast<int>(c.state)});
    EXPECT_EQ(match.Game().footballRight, kSelf);
    EXPECT_EQ(static_cast<bool>(Base().roleRuntimeData.bindBall), c.state == S::HoldBallWalk);
  }
}

TEST_F(QFSMAnimatorStateTrackBallRunTest, StopsFacingItsTargetOnceInPlaceAndLeavesWhenTrackIsReleased) {
  Want().trackBall = SimBool::From(true);
  // Running at a team-mate's ball stops just short of the team-mate, facing the ball.
  Give(kTeamMate);
  match.Ball().position = At(kTeamMate).position + SimVector3{Dec(0.3), Dec(0.11), {}};
  // The chase has to be entered from 0.6, because the guard refuses a role already close to a
  // team-mate holder. Moving to 0.45 afterwards makes the next tick find it in place.
  At().position = At(kTeamMate).position + SimVector3{Dec(0.6), {}, {}};
  ASSERT_TRUE(Machine().ChangeState(Frame(), S::TrackBallRun));
  At().position = At(kTeamMate).position + SimVector3{Dec(0.45), {}, {}};
  // The ball is near enough to touch, but it belongs to the team-mate, so the role stops in Idle
  // instead of taking it.
  EXPECT_EQ(TickAt(0.1), std::vector<int>{1});
  EXPECT_LT(SimVector3::Angle(Forward(), SimVector3::kLeft), Dec(1));
  // Released: the role moves on by its intents.
  match.LooseBall();
  At().position = {};
  ASSERT_TRUE(Machine().ChangeState(Frame(), S::TrackBallRun));
  Want().trackBall = SimBool{};
  Want().run = SimBool::From(true);
  // State 3 is Run: with track released and run held, the role goes on running without its chase.
  EXPECT_EQ(TickAt(0.1), std::vector<int>{3});
}

TEST_F(QFSMAnimatorStateTrackBallWalkTest, WalksAtTheBallWhileTrackIsHeldThenMovesOn) {
  Want().trackBall = SimBool::From(true);
  match.Ball().position = AtBearing(6, -90, 0.11);  // to the left
  ASSERT_EQ(Enter(S::TrackBallWalk), std::vector<int>{29});
  EXPECT_EQ(match.Mover(kSelf).maxSpeed,
            Base().roleRuntimeData.moverSpeedWalk);
  // Ten ticks without any announcement show that the walk neither ends by itself nor restarts.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(TickAt(0.1 * i).empty());
  EXPECT_LT(At().position.x, Dec(-0.2));
  EXPECT_LT(SimVector3::Angle(Forward(), SimVector3::kLeft), Dec(30));
  // Even with the ball in reach the walking chase does not pick it up.
  match.Ball().position = At().position + Forward() * Dec(0.5) + SimVector3{{}, Dec(0.11), {}};
  EXPECT_TRUE(TickAt(1).empty());
  // The same ball placement ends the running chase with a pick-up; here the ball stays loose.
  EXPECT_EQ(match.Game().footballRight, -1);
  Want().trackBall = SimBool{};
  Want().run = SimBool::From(true);
  EXPECT_EQ(TickAt(1.1), std::vector<int>{3});
  EXPECT_EQ(Machine().afterState, S::TrackBallWalk);
  Machine().ChangeState(Frame(), S::TrackBallWalk);
  Want().run = SimBool{};
  // Release takes effect even at clip time 0, so leaving does not wait for the clip; with no run
  // or stick the role goes to Idle.
  EXPECT_EQ(TickAt(0), std::vector<int>{1});
  Give(kSelf);
  EXPECT_FALSE(Machine().ChangeState(Frame(), S::TrackBallWalk)) << "refused for the holder";
}

// A list with a single entry proves two things: the slide or steal started, and no second state
// replaced it in the same tick.
TEST_F(QFSMAnimatorStateTrackBallWalkTest, ASlideOrAStealStartsFromTheChaseAndIsKeptWhenTrackIsLetGo) {
  struct Case {
    bool tackle, steal, track;
    S state;
  };
  const Case cases[] = {
      {true, false, true, S::TacklesOnStart},
      {false, true, true, S::GrabBallReady},
      {false, true, false, S::GrabBallReady},  // the release does not replace the steal
  };
  for (const Case& c : cases) {
    Machine().ChangeState(Frame(), S::Idle);
    // Steals are enabled again for every case, so each starts from the same condition whatever the
    // previous one left behind.
    Base().roleRuntimeData.grabBallEnabled = SimBool::From(true);
    ASSERT_TRUE(Machine().ChangeState(Frame(), S::TrackBallWalk));
    Want().tackles = SimBool::From(c.tackle);
    Want().grabBall = SimBool::From(c.steal);
    Want().trackBall = SimBool::From(c.track);
    EXPECT_EQ(TickAt(0.1), std::vector<int>{static_cast<int>(c.state)});
  }
}

// The entry is accepted at either distance; reach decides only whether the role gets the ball, and
// only an owner has it glued in the window.
TEST_F(QFSMAnimatorStateMinControlBallTest, TakesALooseBallAlongTheStickAndGluesItInTheWindow) {
  struct Case {
    double distance;
    bool owner;
  };
  Want().moveDir = SimVector3::kForward;
  for (const Case c : {Case{1.3, false}, Case{1, true}}) {  // beyond and within contralBallSuccessDis
    match.LooseBall();
    Machine().ChangeState(Frame(), S::Idle);
    match.Ball().position = AtBearing(c.distance, 0, 0.11);
    ASSERT_EQ(Enter(S::MinControlBall), std::vector<int>{38});
    EXPECT_EQ(Base().HasBall(), c.owner);
    EXPECT_TRUE(TickAt(0.2).empty());
    EXPECT_EQ(static_cast<bool>(Base().roleRuntimeData.bindBall), c.owner);
  }
  // Relies on the loop's last case having left this role as the owner.
  EXPECT_FALSE(Machine().ChangeState(Frame(), S::MinControlBall)) << "refused for the holder";
  // At the clip's end a holder with the stick held dribbles on.
  EXPECT_EQ(TickAt(0.4), std::vector<int>{4});
  EXPECT_TRUE(Near(match.Ball().position, Base().GetBindBallPoint(Frame())));
}

// The ball has a clock and clip of its own, and all six pick-up states must play the same clip on
// it, whatever the role itself plays.
TEST_F(QFSMAnimatorStatePickBallBaseTest, EveryPickUpTakesTheBallAndRestartsItsClipAsPickBallRun) {
  const EntityHandle ball = match.Game().football;
  const auto* ballClips = Frame().FindAsset<ClipDataPackage>(Clock(ball).qAnimationClipManager.clipDataPackage.Id());
  ASSERT_NE(ballClips, nullptr);
  for (const S state : {S::PickBallWalk, S::PickBallRun, S::PickBallForward, S::PickBallForwardLeft,
                        S::PickBallForwardRight, S::PickBallBackOnStart}) {
    match.LooseBall();
    match.BallBody().velocity = {Dec(4), {}, {}};
    // A start time that differs from the frame's current time, so the equality below can hold only
    // if the pick-up restarts the ball's clip.
    Clock(ball).startTime = Dec(-5);
    EXPECT_EQ(Enter(state), std::vector<int>{static_cast<int>(state)});
    EXPECT_EQ(match.Game().footballRight, kSelf) << QFSMAnimatorName(state);
    EXPECT_TRUE(Base().roleRuntimeData.bindBall) << QFSMAnimatorName(state);
    EXPECT_EQ(match.BallBody().velocity, SimVector3{}) << QFSMAnimatorName(state);
    EXPECT_EQ(Clock(ball).startTime, Frame().ElapsedTime()) << QFSMAnimatorName(state);
    const auto* clip = Frame().FindAsset<ClipData>(Clock(ball).clipData.Id());
    ASSERT_NE(clip, nullptr) << QFSMAnimatorName(state);
    EXPECT_EQ(clip->ClipName, "PickBallRun");
    Machine().ChangeState(Frame(), S::Idle);
  }
}

// Ticked at clip time 0, so the state must end on its first tick without waiting for any clip.
// Ownership and glue outlast the change to Idle.
TEST_F(QFSMAnimatorStatePickBallBaseTest, PickBallRunLastsOneTickFacingTheBallWithItAtTheFoot) {
  match.Ball().position = AtBearing(0.4, -90, 0.11);  // to the left
  Enter(S::PickBallRun);
  EXPECT_EQ(TickAt(0), std::vector<int>{1});
  EXPECT_LT(SimVector3::Angle(Forward(), SimVector3::kLeft), Dec(1));
  EXPECT_TRUE(Near(match.Ball().position, Base().GetBindBallPoint(Frame())));
  EXPECT_TRUE(Base().HasBall());
  EXPECT_TRUE(Base().roleRuntimeData.bindBall);
}

}  // namespace
}  // namespace Sim
