#include "sim/checks/MatchTally.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "platform/simfw/session/SimEventBus.h"
#include "sim/tests/RoleTestMatch.h"

namespace Sim {
namespace {

template <class E>
void Publish(simfw::SimEventBus& bus, const E& event) {
  simfw::EventRecord record;
  record.type = &simfw::EventTypeOf<E>();
  std::memcpy(record.payload, &event, sizeof(E));
  bus.Publish(record);
}

// Two a side (playerIds 1000, 1001 red, 1002, 1003 blue): each figure goes to the team of the player
// the event names; a goal a player puts into its own net counts for the other team and as an own
// goal of the player's team; the ball taken by an opponent is no pass.
TEST(MatchTally, CountsEachFigureForTheTeamOfThePlayerTheEventNames) {
  Testing::RoleTestMatch m(4);
  m.Start();
  simfw::SimEventBus bus;
  Checks::MatchTally tally(bus);
  const auto red = static_cast<std::int32_t>(TeamFlag::RedTeam);
  const auto blue = static_cast<std::int32_t>(TeamFlag::BlueTeam);
  EventComeInGoal goal{};
  goal.teamFlag = red;
  goal.playerId = 1000;
  Publish(bus, goal);
  goal.playerId = 1002;  // blue's own goal
  Publish(bus, goal);
  EventShootCount shot{};
  for (const int player : {1000, 1001, 1003}) {
    shot.playerId = player;
    Publish(bus, shot);
  }
  EventPassBallSuccess pass{};
  pass.playerId = 1000;
  pass.prePlayerTeamFlag = red;
  pass.curPlayerTeamFlag = red;
  Publish(bus, pass);
  pass.playerId = 1001;
  pass.curPlayerTeamFlag = blue;  // intercepted
  Publish(bus, pass);
  EventTacklesSuccess tackle{};
  tackle.playerId = 1002;
  Publish(bus, tackle);
  shot.playerId = 4711;  // nobody on the pitch
  Publish(bus, shot);

  GameManager& game = m.Game();
  game.openBall = SimBool::From(true);
  for (const int holder : {0, 1, 3, -1}) {
    game.footballRight = holder;
    tally.CountTick(m.Frame());
  }
  game.openBall = SimBool{};
  game.footballRight = 2;
  tally.CountTick(m.Frame());  // not in play

  const Checks::MatchReport report = tally.Report(m.Frame());
  // goals, own goals, shots, passes, tackles won, possession ticks
  const auto figures = [](const Checks::TeamTally& t) {
    return std::tuple(t.goals, t.ownGoals, t.shots, t.passes, t.tacklesWon, t.possessionTicks);
  };
  EXPECT_EQ(figures(report.red), std::tuple(2, 0, 2, 1, 0, std::int64_t{2}));
  EXPECT_EQ(figures(report.blue), std::tuple(0, 1, 1, 0, 1, std::int64_t{1}));
  EXPECT_EQ(report.PossessionPercent(TeamFlag::RedTeam), 67);
  EXPECT_EQ(report.PossessionPercent(TeamFlag::BlueTeam), 33);
  EXPECT_NE(report.Describe().find("possession     67%   33%"), std::string::npos) << report.Describe();
  EXPECT_EQ(Checks::MatchReport{}.PossessionPercent(TeamFlag::BlueTeam), 50) << "nobody ever held the ball";
}

}  // namespace
}  // namespace Sim
