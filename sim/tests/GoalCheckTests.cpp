/*
 * Checks what goals and penalty areas do when the ball or a role gets into them. GoalMatch
 * supplies a running match with a free ball; most tests then write positions straight into the
 * frame and let the next step notice the contact. Step takes a flag that tells verified ticks from
 * predicted ones, and scoring and the penalty areas react on verified ticks only. CollisionEntered
 * and PenaltyZone::Clear are called directly, so their effects are checked without a step in
 * between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/SimBody.h"
#include "platform/simfw/physics/SimCollider.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/io/Events.h"
#include "sim/match/GameManager.h"
#include "sim/match/GoalCheck.h"
#include "sim/match/PenaltyZone.h"
#include "sim/match/RoleBase.h"
#include "sim/match/TimerManager.h"
#include "sim/testing/MatchHarness.h"
#include "sim/tests/MatchTestData.h"

namespace Sim {
namespace {

using Bots::JoinDataFor;
using Testing::Assets;
using Testing::MatchAssets;
using Testing::MatchDriver;
using Testing::Whole;

// A 2 v 2 match after its joining tick: slots 0, 1 red (playerId 1000, 1001), 2, 3 blue; the ball
// freed from the kick-off taker.
class GoalMatch {
 public:
  // All four slots join before the one step, after which the manager and the roles can be looked
  // up. The kick-off taker then gives up the ball, first its binding and then its possession.
  GoalMatch() : match(Assets().database, 4) {
    for (int slot = 0; slot < 4; ++slot) match.Join(slot, JoinDataFor(slot, 4));
    match.Step();
    RoleBase& taker = *RoleBase::GetInstance(Frame(), Role(0));
    taker.BindBall(Frame(), false);
    taker.PickBall(Frame(), false);
  }

  simfw::Frame& Frame() { return match.Frame(); }
  // Dereferenced unchecked, so it relies on the step in the constructor having run.
  GameManager& Game() { return *GameManager::GetInstance(Frame()); }
  EntityHandle Role(int slot) { return Game().GetPlayer(Frame(), slot); }
  // Moves the entity at once but leaves its velocity alone; contacts at the new place are found by
  // the next step.
  void Place(EntityHandle entity, SimVector3 position) {
    Frame().GetComponent<simfw::SimTransform>(entity)->position = position;
  }
  // Off the kick-off spot's line, out of every role's pick-up reach.
  void BallTo(SimFixed z) {
    // The height is a raw fixed-point value: with 65536 to the unit, 7208 is about 0.11. The
    // velocity is cleared below so that the ball does not carry on from its earlier motion.
    Place(Game().football, {Whole(3), SimFixed{7208}, z});
    Frame().GetComponent<simfw::SimBody>(Game().football)->velocity = {};
  }
  bool BlockerOn(const PenaltyZone& zone) {
    return !Frame().GetComponent<simfw::SimCollider>(zone.colliderEntityRef)->disabled;
  }
  // Copies the list out of the frame so that it can be compared with a plain vector.
  std::vector<std::int32_t> List(HeapList<std::int32_t> list) {
    const auto view = Frame().ResolveList(list);
    return {view.begin(), view.end()};
  }

  MatchDriver match;
};

TEST(GoalCheck, BallEnteringAGoalScoresOnVerifiedTicksInPlayOnly) {
  struct Case {
    const char* name;
    bool inPlay;
    bool verified;
    int lastHolder;  // slot
    int goalZ;       // +30: blue goal (credits red in the first half), -30: red goal
    int redScore, blueScore;
    std::int32_t scorer;
    std::vector<std::int32_t> assist;
    // Expected comeInGoalDescType entry: 0 for an ordinary goal, 1 for an own goal. -1 marks a row
    // in which no goal may be given.
    std::int32_t own;
  };
  // Red's player 1000 is the previous player in every row. That earns an assist when slot 1, a
  // team-mate, scores, but none when slot 2 of blue does, whichever goal the ball enters.
  const Case cases[] = {
      {"red scores with an assist", true, true, 1, 30, 1, 0, 1001, {1000}, 0},
      {"blue scores an own goal", true, true, 2, 30, 1, 0, 1002, {}, 1},
      {"blue scores", true, true, 2, -30, 0, 1, 1002, {}, 0},
      {"not in play", false, true, 1, 30, 0, 0, 0, {}, -1},
      {"predicted tick", true, false, 1, 30, 0, 0, 0, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new match for each row, so no score, list or timer carries over.
    GoalMatch m;
    GameManager& game = m.Game();
    game.openBall = SimBool::From(c.inPlay);
    game.afterFootballRight = c.lastHolder;
    game.PrePlayerId = 1000;
    game.PreTeamFlag = TeamFlag::RedTeam;
    m.BallTo(Whole(c.goalZ));
    m.match.Step(c.verified);

    EXPECT_EQ(game.redScore, c.redScore);
    EXPECT_EQ(game.blueScore, c.blueScore);
    const auto goals = m.match.EventsOf<EventComeInGoal>();
    // A refused goal must also leave the play flag as it was: still open on the predicted tick,
    // still closed before kick-off.
    if (c.own < 0) {
      EXPECT_TRUE(goals.empty());
      EXPECT_EQ(static_cast<bool>(game.openBall), c.inPlay);
      continue;
    }
    ASSERT_EQ(goals.size(), 1U);
    EXPECT_EQ(goals[0].playerId, c.scorer);
    // The event names the team that gets the point, not the scorer's: blue's 1002 putting the ball
    // in at +30 is reported with RedTeam. Just one score is nonzero in each row that gets here.
    EXPECT_EQ(goals[0].teamFlag, static_cast<std::int32_t>(c.redScore ? TeamFlag::RedTeam : TeamFlag::BlueTeam));
    std::vector<std::int32_t> assists;
    for (const auto& event : m.match.EventsOf<EventAssist>()) assists.push_back(event.platerId);
    EXPECT_EQ(assists, c.assist);
    EXPECT_FALSE(game.openBall);
    EXPECT_EQ(game.openBallTeamFlag, c.redScore ? TeamFlag::BlueTeam : TeamFlag::RedTeam);
    EXPECT_EQ(m.List(game.comeInGoalInfoData.comeInGoalPlayerIdList), std::vector<std::int32_t>{c.scorer});
    EXPECT_EQ(m.List(game.comeInGoalInfoData.comeInGoalDescType), std::vector<std::int32_t>{c.own});
    TimerManager& timers = *TimerManager::GetInstance(m.Frame());
    EXPECT_TRUE(timers.IsRun(m.Frame(), GameTimerEnum::ComeInGoalTime));

    // The ball staying in the goal scores no second time.
    game.openBall = SimBool::From(true);
    m.match.Step();
    EXPECT_EQ(game.redScore + game.blueScore, 1);
  }
}

TEST(GoalCheck, GoalPartsHalveTheBallVelocityOncePerListing) {
  GoalMatch m;
  simfw::Frame& frame = m.Frame();
  GameManager& game = m.Game();
  auto& check = *frame.GetComponent<GoalCheck>(game.blueGoal);
  const EntityHandle post = game.footballPos;  // any entity stands in for a goal part
  frame.AllocateList(check.reduceFootBallVPhysicsBodyList, 2);
  frame.ResolveList(check.reduceFootBallVPhysicsBodyList).Add(post);
  // The same part is listed twice on purpose, so that one contact halves the velocity twice.
  frame.ResolveList(check.reduceFootBallVPhysicsBodyList).Add(post);
  auto& body = *frame.GetComponent<simfw::SimBody>(game.football);

  body.velocity = {Whole(8), Whole(-3), SimFixed{-5}};
  // The part is listed, but the other entity is a goal, so the velocity must stay untouched.
  check.CollisionEntered(frame, {post, game.redGoal, {}, {}});  // not the ball
  EXPECT_EQ(body.velocity, (SimVector3{Whole(8), Whole(-3), SimFixed{-5}}));
  check.CollisionEntered(frame, {post, game.football, {}, {}});
  // In raw units -5 becomes -2 and then -1; rounding down would give -3 and then -2. Likewise 8
  // goes to 4 and 2, and -3 to -1.5 and -0.75, which is -3 * 16384 raw.
  EXPECT_EQ(body.velocity, (SimVector3{Whole(2), SimFixed{-3 * 16384}, SimFixed{-1}}))
      << "a quarter, each halving truncated toward zero";
}

TEST(PenaltyZone, RolesAreListedOnlyWhenEnteringInPlayAndUnlistedOnExit) {
  for (const bool inPlay : {true, false}) {
    SCOPED_TRACE(inPlay ? "in play" : "kick-off countdown");
    GoalMatch m;
    simfw::Frame& frame = m.Frame();
    GameManager& game = m.Game();
    game.openBall = SimBool::From(inPlay);
    auto& zone = *frame.GetComponent<PenaltyZone>(game.penaltyZoneEntityRef.redZone);
    TimerManager& timers = *TimerManager::GetInstance(frame);
    const EntityHandle role = m.Role(3);

    m.Place(role, {Whole(2), SimFixed{}, Whole(-25)});
    m.match.Step();
    EXPECT_EQ(frame.ResolveList(zone.inZoneRoleList).Contains(role), inPlay);
    // The slot's time-out timer goes with the listing: it starts on an entry that counts and is
    // stopped on exit.
    EXPECT_EQ(timers.IsRun(frame, TimerName::ForSlot(SlotTimer::PenaltyZoneTimeOut, 3)), inPlay);

    m.Place(role, {Whole(2), SimFixed{}, Whole(-10)});
    m.match.Step();
    EXPECT_FALSE(frame.ResolveList(zone.inZoneRoleList).Contains(role));
    EXPECT_FALSE(timers.IsRun(frame, TimerName::ForSlot(SlotTimer::PenaltyZoneTimeOut, 3)));
  }
}

TEST(PenaltyZone, FreeBallOpensTheBlockerUntilItLeavesAndClearEmptiesTheArea) {
  GoalMatch m;
  simfw::Frame& frame = m.Frame();
  GameManager& game = m.Game();
  game.openBall = SimBool::From(true);
  auto& zone = *frame.GetComponent<PenaltyZone>(game.penaltyZoneEntityRef.blueZone);
  // Without this the next two checks could not show that the blocker was left on.
  ASSERT_TRUE(m.BlockerOn(zone));

  m.BallTo(Whole(24));
  m.match.Step(false);
  EXPECT_TRUE(m.BlockerOn(zone)) << "predicted ticks leave the area alone";
  m.match.Step();
  EXPECT_TRUE(m.BlockerOn(zone)) << "the pair already touched on the predicted tick";
  // Entry is noticed only when a contact begins, so the ball has to spend a tick outside before
  // its return counts as a new one.
  m.BallTo(Whole(0));
  m.match.Step();
  m.BallTo(Whole(24));
  m.match.Step();
  EXPECT_FALSE(m.BlockerOn(zone));
  m.BallTo(Whole(0));
  m.match.Step();
  EXPECT_TRUE(m.BlockerOn(zone));

  const EntityHandle role = m.Role(0);
  m.Place(role, {SimFixed{}, SimFixed{}, Whole(25)});
  m.match.Step();
  ASSERT_TRUE(frame.ResolveList(zone.inZoneRoleList).Contains(role));
  // Brings the ball back so that Clear finds a listed role, a running timer and an open blocker,
  // and has to undo all three.
  m.BallTo(Whole(24));
  m.match.Step();
  ASSERT_FALSE(m.BlockerOn(zone));
  zone.Clear(frame);
  EXPECT_EQ(frame.ResolveList(zone.inZoneRoleList).Count(), 0U);
  // The ball still lies in the area here, so it is Clear that closes the blocker, not the ball
  // leaving.
  EXPECT_TRUE(m.BlockerOn(zone));
  EXPECT_FALSE(
      TimerManager::GetInstance(frame)->IsRun(frame, TimerName::ForSlot(SlotTimer::PenaltyZoneTimeOut, 0)));
}

}  // namespace
}  // namespace Sim
