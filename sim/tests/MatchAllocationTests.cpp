// Counts heap allocations while a real match's sessions step, from their first step to the end of
// the match. Its own executable: it links the counting operator new.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/simfw/frame/AssetFile.h"
#include "platform/simfw/session/LocalRelay.h"
#include "platform/simfw/session/SimGame.h"
#include "platform/simfw/testing/CountedAllocations.h"
#include "sim/bots/HeadlessPlayer.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/io/Events.h"
#include "sim/match/GameManager.h"
#include "sim/setup/MatchData.h"
#include "sim/setup/SystemSetup.h"

namespace Sim {
namespace {

// 2 v 2 and 5 v 5 with halves of 90 s (the first goal and penalty-zone contacts come 40-50 s in): the
// red team's session has its input confirmed at once, the blue team's three ticks late, so both
// predict and the blue one rolls back whenever the red players do something new.
TEST(SimGame, AWholeMatchStepsWithoutAllocatingFromItsFirstStep) {
  const simfw::AssetTypes types = MatchData::MakeAssetTypes();
  simfw::AssetDatabase assets;
  ASSERT_TRUE(simfw::LoadAssets(MatchData::DefaultBytes(types, SimFixed::FromInt(90)), types, assets));
  for (const int players : {4, 10}) {
    SCOPED_TRACE(testing::Message() << players / 2 << " v " << players / 2);
    constexpr std::uint64_t kSeed = 3;
    const simfw::SimSessionConfig config = MatchData::SessionConfig(players, kSeed);
    simfw::LocalRelay relay({.playerCount = players, .firstTick = config.rollbackWindow});
    std::vector<int> red, blue;
    for (int slot = 0; slot < players; ++slot) (slot < players / 2 ? red : blue).push_back(slot);
    std::vector<std::unique_ptr<simfw::SimGame>> games;
    games.push_back(std::make_unique<simfw::SimGame>(config, MakeGameDefinition(config, assets), relay, red, 0));
    games.push_back(std::make_unique<simfw::SimGame>(config, MakeGameDefinition(config, assets), relay, blue, 3));
    int goals = 0;
    for (auto& game : games) {
      simfw::SimGame* session = game.get();
      session->Callbacks().Subscribe(session, [session](simfw::InputPollCallback& poll) {
        poll.SetInput(Bots::HeadlessPlayerInput(session->LatestFrame(), kSeed, poll.Tick(), poll.Player()),
                      simfw::kInputRepeatable);
      });
      session->Events().Subscribe<EventComeInGoal>(&goals, [&goals](const EventComeInGoal&) { ++goals; });
      session->Start();
      for (int slot : session->GetLocalPlayers())
        session->SendPlayerData(slot, Bots::JoinDataForTeams(slot, players / 2));
    }
    const simfw::Frame& verified = games[1]->VerifiedFrame();
    const long before = simfw::testing::AllocationCount();
    for (int step = 0; step < 20000 && !verified.GetSingleton<GameManager>()->gameOver; ++step) {
      for (auto& game : games) game->Step();
    }
    const long allocations = simfw::testing::AllocationCount() - before;
    ASSERT_TRUE(verified.GetSingleton<GameManager>()->gameOver);
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(goals, 0) << "the goals' triggers were met";
    EXPECT_LT(games[1]->VerifiedTick(), games[1]->LocalTick()) << "the late session was predicting";
  }
}

}  // namespace
}  // namespace Sim
