// The match's life-cycle hooks on the battle scene: script calls, the started-match event and the
// join data each local slot sends, and a paused session's start kept until it runs again.
#include "match/CustomCallbacks.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "match/testing/MatchFixture.h"
#include "platform/simfw/session/LocalRelay.h"
#include "platform/simfw/session/SimRunner.h"
#include "sim/match/PlayerID.h"
#include "sim/match/RoleBase.h"
#include "sim/setup/MatchData.h"

namespace Match::testing {
namespace {

using Strings = std::vector<std::string>;

// Builds a small local match with a chosen set of local slots, while a ring buffer on the default
// logger catches what the hooks log.
class CustomCallbacksTest : public MatchFixture {
 protected:
  CustomCallbacksTest() { spdlog::default_logger()->sinks().push_back(logs); }
  ~CustomCallbacksTest() override {
    // Torn down from user to used: the runner refers to the game, and the game refers to the
    // relay. The log sink is removed last by position, so a test must not leave another sink
    // behind it.
    runner.reset();
    game.reset();
    spdlog::default_logger()->sinks().pop_back();
  }
  // The running game of a 1 v 1 room with `slots` local here, not started yet.
  void Make(std::vector<int> slots) {
    const RoomMatch match{.seed = 5, .halfSeconds = 6, .red = 1, .blue = 1};
    auto setup = maker.Make(match.Bytes(), match.Players());
    ASSERT_TRUE(setup);
    // The relay's first tick is taken from the rollback window of the same setup the game gets, so
    // the two agree on where input starts. It must exist before the game, which keeps using it.
    relay = std::make_unique<simfw::LocalRelay>(
        simfw::LocalRelayConfig{.playerCount = 2, .firstTick = setup->config.rollbackWindow});
    game = std::make_unique<simfw::SimGame>(setup->config, std::move(setup->definition), *relay, std::move(slots));
    runner = std::make_unique<simfw::SimRunner>(*game);
  }
  // Counts lines containing the text, not occurrences. The buffer holds 64 lines, so older ones
  // drop out in a long test.
  int Logged(const std::string& text) {
    int count = 0;
    for (const std::string& line : logs->last_formatted()) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
  // Lists each role as slot:playerId:team:index, for example 0:1001:1:1. It reads the verified
  // frame, so a mere prediction cannot satisfy a check.
  Strings Roles() {
    Strings roles;
    for (auto [entity, role, player] : game->VerifiedFrame().Filter<Sim::RoleBase, Sim::PlayerID>()) {
      roles.push_back(std::to_string(player->PlayerRef.Index()) + ":" + std::to_string(role->playerId) + ":" +
                      std::to_string(static_cast<int>(role->teamFlag)) + ":" + std::to_string(role->teamIndex));
    }
    return roles;
  }

  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> logs = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
  std::unique_ptr<simfw::LocalRelay> relay;
  std::unique_ptr<simfw::SimGame> game;
  std::unique_ptr<simfw::SimRunner> runner;
};

TEST_F(CustomCallbacksTest, EveryLocalSlotSendsTheScriptsIdentityOnce) {
  // The identity has to be set before Start, since the join data sent then is built from it.
  data->InitGameData(1, 1, 1001, 2);
  Make({0, 1});
  game->Start();
  EXPECT_EQ(TakeCalls(), (Strings{"PVPRoleManager.PlayGameStartTimeline()", "PVPRoleManager.GameStart()",
                                  "UIJoinGameCtrl.Close()"}));
  EXPECT_EQ(TakeEvents(), (Strings{"10011", "10109 show=1 first=1 team=1 pos=1"}));
  EXPECT_EQ(Logged("玩家加入房间: 0"), 1);
  EXPECT_EQ(Logged("玩家加入房间: 1"), 1);
  // The steps give the join data time to travel through the relay and become roles in the verified
  // frame.
  for (int i = 0; i < 30; ++i) game->Step();
  EXPECT_EQ(Roles(), (Strings{"0:1001:1:1", "1:1001:1:1"})) << "the same record for both slots";
}

TEST_F(CustomCallbacksTest, WithoutALocalSlotTheScriptsStillHearOfTheStart) {
  Make({});
  game->Start();
  EXPECT_EQ(TakeCalls(), (Strings{"PVPRoleManager.PlayGameStartTimeline()", "PVPRoleManager.GameStart()",
                                  "UIJoinGameCtrl.Close()"}));
  EXPECT_EQ(TakeEvents().front(), "10011");
  EXPECT_EQ(Logged("玩家加入房间"), 0);
}

TEST_F(CustomCallbacksTest, ARejoinSendsTheRecordMarkedAndRaisesNoStartEvent) {
  Make({0});
  EXPECT_FALSE(static_cast<bool>(CustomCallbacks::JoinData(false).gameResync));
  EXPECT_TRUE(static_cast<bool>(CustomCallbacks::JoinData(true).gameResync));
  // The hook is called directly, without starting the game. The scripts hear of the resync, but no
  // event is raised and no join line is logged.
  callbacks->OnGameResync(*game);
  EXPECT_EQ(TakeCalls(), Strings{"PVPRoleManager.GameResync()"});
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_EQ(Logged("玩家加入房间"), 0);
}

TEST_F(CustomCallbacksTest, AStartWhilePausedWaitsForTheSessionToRunAgain) {
  data->InitGameData(2, 0, 1002, 1);
  Make({0});
  // Pausing before Start is what makes the hook hold back the script's GameStart and event 10011.
  // The timeline call, the closing of the join panel and event 10109 still happen at once.
  game->Session().SetPaused(true);
  game->Start();
  EXPECT_EQ(TakeCalls(), (Strings{"PVPRoleManager.PlayGameStartTimeline()", "UIJoinGameCtrl.Close()"}))
      << "the scene load is told even while paused";
  EXPECT_EQ(TakeEvents(), Strings{"10109 show=1 first=1 team=2 pos=1"});
  Frames(3);
  EXPECT_TRUE(TakeCalls().empty());
  game->Session().SetPaused(false);
  Frames(1);
  EXPECT_EQ(TakeCalls(), Strings{"PVPRoleManager.GameStart()"});
  EXPECT_EQ(TakeEvents(), Strings{"10011"});
  // One more frame shows that the kept start was cleared after delivery and does not fire again.
  Frames(1);
  EXPECT_TRUE(TakeCalls().empty()) << "once";
}

TEST_F(CustomCallbacksTest, AKeptStartIsDroppedWhenItsGameIsGone) {
  Make({0});
  game->Session().SetPaused(true);
  game->Start();
  // Empties the recorded calls, so that anything found at the end came after the runner was gone.
  TakeCalls();
  runner.reset();
  Frames(2);
  EXPECT_TRUE(TakeCalls().empty());
}

}  // namespace
}  // namespace Match::testing
