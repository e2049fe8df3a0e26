// Joining, leaving and rejoining a real match through the hub as the scripts do it, against the
// in-process relay service with a second client in the room: the script calls in order with their
// arguments, the in-match events the hosted connection screens raise, and the join data that reach
// the simulation.
#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "match/testing/MatchFixture.h"
#include "sim/match/PlayerID.h"
#include "sim/match/RoleBase.h"

namespace Match::testing {
namespace {

using simfw::relay::ConnectionScreen;
using Strings = std::vector<std::string>;

class BattleMainSystemSession : public MatchFixture {
 protected:
  BattleMainSystemSession() { WithRelay(RoomMatch{.seed = 3, .halfSeconds = 6, .red = 1, .blue = 1}); }

  // "slot:playerId:team:index:resync" of every role in this client's verified frame.
  Strings Roles() {
    Strings roles;
    const simfw::SimGame* game = Screens().Game();
    if (game == nullptr) return roles;
    for (auto [entity, role, player] : game->VerifiedFrame().Filter<Sim::RoleBase, Sim::PlayerID>()) {
      roles.push_back(fmt::format("{}:{}:{}:{}", player->PlayerRef.Index(), role->playerId,
                                  static_cast<int>(role->teamFlag), role->teamIndex));
    }
    std::sort(roles.begin(), roles.end());
    return roles;
  }
  bool FramesUntil(ConnectionScreen screen, SimPeer* peer, int limit = 300) {
    for (int i = 0; i < limit && Screens().Screen() != screen; ++i) Frames(1, peer);
    return Screens().Screen() == screen;
  }
};

TEST_F(BattleMainSystemSession, StartsStopsAndRejoinsTheMatchTheScriptsAskFor) {
  EXPECT_EQ(Run("LocalDataManager.instance:InitGameData(2, 2, 1001, 1) "
                "BattleMainSystem.Instance:StartGame(0, 'final')"),
            "");
  EXPECT_EQ(TakeCalls(), Strings{"PVPRoleManager.JoinGame()"});
  EXPECT_EQ(data->battleRoomName, "final");
  auto peer = Peer();
  ASSERT_TRUE(FramesUntil(ConnectionScreen::kInGame, peer.get()));
  // The match's opening timeline is an event of its first frame.
  EXPECT_EQ(TakeCalls(), (Strings{"PVPRoleManager.PlayGameStartTimeline()", "PVPRoleManager.GameStart()",
                                  "UIJoinGameCtrl.Close()"}));
  EXPECT_EQ(TakeEvents(), (Strings{"10011", "10109 show=1 first=1 team=2 pos=1"}));
  Frames(60, peer.get());
  const int mine = Screens().Game()->GetLocalPlayers()[0];
  const Strings roles = Roles();
  EXPECT_NE(std::find(roles.begin(), roles.end(), fmt::format("{}:1001:2:2", mine)), roles.end())
      << "the scripts' identity is this slot's join data: " << fmt::format("{}", fmt::join(roles, " "));

  // The client leaves on its own: 10004, and nothing for the scripts.
  EXPECT_EQ(Run("BattleMainSystem.Instance:StopGame()"), "");
  Frames(2, peer.get());
  EXPECT_EQ(TakeEvents(), Strings{"10004"});
  EXPECT_EQ(Screens().Screen(), ConnectionScreen::kConnect);
  EXPECT_TRUE(TakeCalls().empty());

  // Back into the running match: the peer's snapshot, the rejoin's join data, the lines again.
  Frames(30, peer.get());
  EXPECT_EQ(Run("BattleMainSystem.Instance:StartGame(0, 'final')"), "");
  ASSERT_TRUE(FramesUntil(ConnectionScreen::kInGame, peer.get()));
  Frames(30, peer.get());
  EXPECT_EQ(TakeCalls(), (Strings{"PVPRoleManager.JoinGame()", "PVPRoleManager.GameResync()", "UIJoinGameCtrl.Close()"}));
  EXPECT_EQ(TakeEvents(), Strings{"10109 show=1 first=1 team=2 pos=1"}) << "a rejoin raises no 10011";
  EXPECT_GT(Screens().Game()->VerifiedTick(), 90);

  // Leaving the match from the in-game screen is the client's own wish too.
  EXPECT_EQ(Run("BattleMainSystem.Instance:OverGame()"), "");
  Frames(2, peer.get());
  EXPECT_EQ(TakeEvents(), Strings{"10004"});
  EXPECT_EQ(Screens().Game(), nullptr);
}

TEST_F(BattleMainSystemSession, ALinkLostInGameSendsTheScriptsToTheMainScene) {
  Run("LocalDataManager.instance:InitGameData(1, 0, 1001, 1) BattleMainSystem.Instance:StartGame(0, 'final')");
  auto peer = Peer();
  ASSERT_TRUE(FramesUntil(ConnectionScreen::kInGame, peer.get()));
  Frames(30, peer.get());
  TakeCalls();
  TakeEvents();
  service->SetStalled(true);
  ASSERT_TRUE(FramesUntil(ConnectionScreen::kConnect, peer.get(), 120));
  EXPECT_EQ(TakeEvents(), Strings{"10006"});
  EXPECT_EQ(TakeCalls(), Strings{"RoomMessageMgr.GameOverToMainScene()"});
  ASSERT_NE(Screens().Kept(), nullptr) << "the verified frame is kept for a rejoin";
}

TEST_F(BattleMainSystemSession, ADropWhileConnectingRejoinsTheSameRoomFromALaterFrameWithABackOff) {
  service->SetStalled(true);  // connecting times out
  Run("LocalDataManager.instance:InitGameData(1, 0, 1001, 1) BattleMainSystem.Instance:StartGame(0, 'final')");
  EXPECT_EQ(TakeCalls(), Strings{"PVPRoleManager.JoinGame()"});
  int frames = 0;
  while (TakeEvents().empty() && frames < 120) {
    Frames(1);
    ++frames;
  }
  ASSERT_LT(frames, 120) << "10005 within the connect timeout";
  EXPECT_TRUE(TakeCalls().empty()) << "no join from inside the disconnect dispatch";
  EXPECT_TRUE(data->RejoinPending());
  Frames(static_cast<int>(LocalDataManager::kFirstRejoinDelay / kFrame) + 1);
  EXPECT_EQ(TakeCalls(), Strings{"PVPRoleManager.JoinGame()"}) << "the same region and room again";
  EXPECT_EQ(Screens().Screen(), ConnectionScreen::kConnecting);

  // The relay answers again: the rejoin gets into the match.
  service->SetStalled(false);
  auto peer = Peer();
  ASSERT_TRUE(FramesUntil(ConnectionScreen::kInGame, peer.get()));
  const Strings calls = TakeCalls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "PVPRoleManager.GameStart()"), calls.end());
  EXPECT_FALSE(data->RejoinPending());
}

TEST_F(BattleMainSystemSession, ARegionOutsideTheListIsLoggedAndTheJoinGivenUp) {
  Run("BattleMainSystem.Instance:StartGame(3, 'final')");
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_FALSE(connection->HasRelayClient());
  Run("BattleMainSystem.Instance:StartGame(-1, 'final')");
  EXPECT_TRUE(TakeCalls().empty());
}

}  // namespace
}  // namespace Match::testing
