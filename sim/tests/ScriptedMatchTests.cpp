#include <gtest/gtest.h>

#include <vector>

#include "sim/Events.h"
#include "sim/GameManager.h"
#include "sim/QFSMAnimatorManager.h"
#include "sim/RoleBase.h"
#include "sim/testing/MatchHarness.h"
#include "sim/tests/MatchTestData.h"
#include "sim/tests/RoleTestMatch.h"

namespace Sim {
namespace {

using Testing::Assets;
using Testing::Dec;
using Testing::MatchDriver;
using Testing::Whole;

// Steps until `done` holds after a tick, at most `limit` ticks; false when the limit ran out.
template <class Done>
bool StepUntil(MatchDriver& match, int limit, Done done) {
  for (int tick = 0; tick < limit; ++tick) {
    match.Step();
    if (done()) return true;
  }
  return false;
}

// 1 v 1: red's kick-off taker (slot 0) keeps the ball (nobody to pass to) and dribbles it round the
// blue penalty area, which no holder may enter, and along the goal line into the blue goal; blue's
// role (slot 1) stands still.
TEST(GameManager, ADribbleIntoTheGoalScoresIsCelebratedAndTheConcedingSideKicksOff) {
  MatchDriver match(Assets().database, 2);
  simfw::Frame& frame = match.Frame();
  for (int slot = 0; slot < 2; ++slot) match.Join(slot, Testing::JoinDataForTeams(slot, 1));
  GameManager* game = nullptr;
  ASSERT_TRUE(StepUntil(match, 400, [&] {
    game = frame.GetSingleton<GameManager>();
    return game != nullptr && game->openBall;
  }));
  ASSERT_EQ(game->footballRight, 0);

  const SimVector3 route[] = {{Dec(10.5), {}, Whole(20)}, {Dec(10.5), {}, Dec(30.5)}, {SimFixed{}, {}, Dec(30.5)}};
  std::size_t leg = 0;
  std::vector<EventComeInGoal> goals;
  std::vector<EventAssist> assists;
  std::vector<EventGoalBirdTimeline> birds;
  const bool scored = StepUntil(match, 1500, [&] {
    goals = match.EventsOf<EventComeInGoal>();
    assists = match.EventsOf<EventAssist>();
    birds = match.EventsOf<EventGoalBirdTimeline>();
    Input input{};
    input.MoveDir = Testing::StickToward(frame, 0, route[leg], Dec(0.3));
    if (input.MoveDir == SimVector2{} && leg + 1 < std::size(route)) {
      ++leg;
      input.MoveDir = Testing::StickToward(frame, 0, route[leg], Dec(0.3));
    }
    match.SetInput(0, input);
    return !goals.empty();
  });
  ASSERT_TRUE(scored) << "stopped on leg " << leg;
  EXPECT_EQ(leg, 2U);
  EXPECT_EQ(goals[0].teamFlag, static_cast<int>(TeamFlag::RedTeam));
  EXPECT_EQ(goals[0].playerId, 1000);
  EXPECT_TRUE(assists.empty()) << "a solo goal has no assist";
  ASSERT_EQ(birds.size(), 1U);
  EXPECT_EQ(birds[0].playerId, 1000);
  EXPECT_EQ(game->redScore, 1);
  EXPECT_EQ(game->blueScore, 0);
  EXPECT_FALSE(game->openBall);
  match.SetInput(0, {});

  // The scorer's celebration, then the reset with blue's number 1 on its kick-off spot, then play.
  std::vector<EventRoleTimeline> celebrations;
  bool reset = false;
  ASSERT_TRUE(StepUntil(match, 900, [&] {
    for (const auto& event : match.EventsOf<EventRoleTimeline>()) celebrations.push_back(event);
    reset = reset || !match.EventsOf<EventResetOpenBall>().empty();
    return static_cast<bool>(game->openBall);
  }));
  ASSERT_EQ(celebrations.size(), 1U);
  EXPECT_EQ(celebrations[0].playerId, 1000);
  EXPECT_FALSE(celebrations[0].og);
  EXPECT_TRUE(reset);
  EXPECT_EQ(game->openBallTeamFlag, TeamFlag::BlueTeam);
  EXPECT_EQ(game->footballRight, 1);
  EXPECT_EQ(game->redScore, 1);
}

}  // namespace
}  // namespace Sim
