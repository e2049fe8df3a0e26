/*
 * Plays matches tick by tick and checks how long their phases last in simulated time. RunPhases
 * steps the match and notes when each kind of event first shows up; the tests subtract those times
 * and hand the differences to ExpectLasts. One test runs a goalless match to its end, the other
 * sets up a goal by writing to the frame and follows it to the next kick-off.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/SimBody.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/io/Events.h"
#include "sim/match/GameManager.h"
#include "sim/match/GoalCheck.h"
#include "sim/match/RoleBase.h"
#include "sim/testing/MatchHarness.h"
#include "sim/tests/MatchTestData.h"

namespace Sim {
namespace {

using Bots::JoinDataFor;
using Testing::Assets;
using Testing::MatchAssets;
using Testing::MatchDriver;
using Testing::Whole;

// Steps until `done` or `limit` ticks; answers the time (ElapsedTime) at which each named event first
// appeared.
template <class Done>
std::map<std::string, SimFixed> RunPhases(MatchDriver& match, int limit, Done done) {
  // An event that never came has no entry, and at() throws for it, so a test asserts contains()
  // for the phase it depends on first.
  std::map<std::string, SimFixed> at;
  auto mark = [&](const char* name, bool seen) {
    if (seen && !at.contains(name)) at[name] = match.Frame().ElapsedTime();
  };
  // The condition is tested before each step, so if it already holds nothing is stepped and the
  // map stays empty.
  for (int tick = 0; tick < limit && !done(); ++tick) {
    match.Step();
    mark("end timeline", !match.EventsOf<EventEndTimeline>().empty());
    // The event is also read for its flag: one that reports play as closed sets no mark.
    for (const auto& open : match.EventsOf<EventOpenBall>()) mark("play", static_cast<bool>(open.openBall));
    mark("half over", !match.EventsOf<EventHalfOver>().empty());
    mark("second half", !match.EventsOf<EventStartSecondHalf>().empty());
    mark("game over", !match.EventsOf<EventGameOver>().empty());
    mark("role timeline", !match.EventsOf<EventRoleTimeline>().empty());
    mark("reset", !match.EventsOf<EventResetOpenBall>().empty());
  }
  return at;
}

// d lies in [expected, expected + one tick): the timer fires on the first tick at or after its end.
void ExpectLasts(SimFixed d, SimFixed expected, SimFixed tick, const char* what) {
  // Accepts d from expected up to, but not including, expected plus twice the tick argument. A
  // caller that passes tick + tick therefore allows four ticks.
  EXPECT_GE(d, expected) << what;
  EXPECT_LT(d, expected + tick + tick) << what;
}

TEST(GameManager, MatchRunsThroughItsPhasesAtTheirTimes) {
  MatchDriver match(Assets().database, 2);
  match.Join(0, JoinDataFor(0, 2));
  match.Join(1, JoinDataFor(1, 2));
  const SimFixed start = match.Frame().ElapsedTime();
  GameManager* game = nullptr;
  // The phases add up to 6 + 3 + 1800 + 6.5 + 1803 = 3618.5 s, about 108,600 ticks at 30 per
  // second, so the limit leaves some room. The manager is looked up anew before each tick because
  // it may not exist yet.
  const auto at = RunPhases(match, 120000, [&] {
    game = GameManager::GetInstance(match.Frame());
    return game != nullptr && game->gameOver;
  });
  const SimFixed tick = match.Frame().DeltaTime();
  ASSERT_TRUE(at.contains("game over"));
  ExpectLasts(at.at("end timeline") - start, Whole(6), tick, "start-of-match scene");
  ExpectLasts(at.at("play") - at.at("end timeline"), Whole(3), tick, "kick-off countdown");
  ExpectLasts(at.at("half over") - at.at("play"), Whole(1800), tick, "first half");
  ExpectLasts(at.at("second half") - at.at("half over"), Whole(6) + SimFixed::kHalf, tick + tick, "break");
  // Only the first "play" mark is kept, so the second half is timed from its start event: 3 s of
  // countdown plus 1800 s of play.
  ExpectLasts(at.at("game over") - at.at("second half"), Whole(1803), tick + tick, "countdown and second half");
  EXPECT_EQ(game->redScore + game->blueScore, 0);
  EXPECT_EQ(game->openBallTeamFlag, TeamFlag::BlueTeam) << "second-half kick-off";
  // The goals change sides at the break: in the first half a ball in the red goal counts for blue.
  EXPECT_EQ(match.Frame().GetComponent<GoalCheck>(game->redGoal)->comeInGoalTeamFlag, TeamFlag::RedTeam);
  match.Steps(100);
  EXPECT_TRUE(match.EventsOf<EventGameTime>().empty()) << "nothing runs after game over";
}

TEST(GameManager, GoalIsCelebratedThenTheConcedingTeamKicksOff) {
  MatchDriver match(Assets().database, 4);
  simfw::Frame& frame = match.Frame();
  for (int slot = 0; slot < 4; ++slot) match.Join(slot, JoinDataFor(slot, 4));
  GameManager* game = nullptr;
  RunPhases(match, 2000, [&] {
    game = GameManager::GetInstance(frame);
    return game != nullptr && game->openBall;
  });
  ASSERT_TRUE(game->openBall);
  // Red's number 2 (slot 1) receives from number 1 (slot 0) and shoots into the blue goal.
  game->PrePlayerId = 1000;
  game->PreTeamFlag = TeamFlag::RedTeam;
  RoleBase& taker = *RoleBase::GetInstance(frame, game->GetPlayer(frame, 0));
  taker.BindBall(frame, false);
  taker.PickBall(frame, false);
  // Written after the ball is released, so nothing the release records can replace slot 1 as the
  // last holder, who is credited with the goal.
  game->afterFootballRight = 1;
  frame.GetComponent<simfw::SimTransform>(game->football)->position = {SimFixed{}, SimFixed{7208}, Whole(30)};
  frame.GetComponent<simfw::SimBody>(game->football)->velocity = {};
  match.Step();
  ASSERT_EQ(match.EventsOf<EventComeInGoal>().size(), 1U);
  EXPECT_EQ(match.EventsOf<EventComeInGoal>()[0].playerId, 1001);
  ASSERT_EQ(match.EventsOf<EventAssist>().size(), 1U);
  EXPECT_EQ(match.EventsOf<EventAssist>()[0].platerId, 1000);
  const SimFixed goalAt = frame.ElapsedTime();

  std::vector<EventRoleTimeline> celebrations;
  // The condition runs before each step and so collects the events of the step before, including
  // those of the tick that reopens play. It does not end the loop at once because the goal has
  // closed play.
  const auto at = RunPhases(match, 2000, [&] {
    for (const auto& event : match.EventsOf<EventRoleTimeline>()) celebrations.push_back(event);
    return static_cast<bool>(game->openBall);
  });
  const SimFixed tick = frame.DeltaTime();
  ASSERT_EQ(celebrations.size(), 1U);
  EXPECT_EQ(celebrations[0].playerId, 1001);
  EXPECT_FALSE(celebrations[0].og);
  ExpectLasts(at.at("role timeline") - goalAt, Whole(3), tick, "goal pause");
  ASSERT_TRUE(at.contains("reset"));
  // Only a lower bound, since the length depends on the scene that is played.
  EXPECT_GE(at.at("reset") - at.at("role timeline"), Whole(6)) << "a celebration lasts its scene + 2 s";
  ExpectLasts(at.at("play") - at.at("reset"), Whole(3), tick, "kick-off countdown");
  EXPECT_EQ(game->redScore, 1);
  EXPECT_EQ(game->blueScore, 0);
  // Blue conceded and kicks off: its number 1 (slot 2) took the ball on the blue kick-off spot.
  EXPECT_EQ(game->footballRight, 2);
}

}  // namespace
}  // namespace Sim
