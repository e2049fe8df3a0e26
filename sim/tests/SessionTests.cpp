/*
 * Runs whole matches with generated input and checks that the simulation is deterministic. The
 * first test steps four SimGame peers over one in-process relay; a Client attached to each sends
 * the join data and input and records events and checksums, which are compared once the run is
 * over. The other tests drive a single SyncTest, whose input source fills in every slot for the
 * requested tick and whose Step returns false once a replay differs. Join data has to be sent in
 * every test, since that is what brings the players into the match.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/simfw/frame/AssetFile.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/session/LocalRelay.h"
#include "platform/simfw/session/SimGame.h"
#include "platform/simfw/session/SyncTest.h"
#include "sim/bots/BotInput.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/io/CommandCreateScarecrow.h"
#include "sim/io/CommandDestoryScarecrow.h"
#include "sim/io/Events.h"
#include "sim/match/GameManager.h"
#include "sim/match/Timer.h"
#include "sim/match/TimerManager.h"
#include "sim/setup/MatchData.h"
#include "sim/setup/SystemSetup.h"
#include "sim/testing/MatchHarness.h"

namespace Sim {
namespace {

using Bots::JoinDataFor;
using Testing::MatchAssets;

const MatchAssets& Assets() {
  // A function-local static, so the file is loaded on the first call and the tests share the
  // result. They assert `loaded` before they use the database.
  static const MatchAssets assets(SIM_MATCH_DATA_FILE);
  return assets;
}

// One client of the relay: sends its join data at the start, random input every tick, and records
// the events it is told of.
struct Client : simfw::SimCallbackListener {
  // `this` is the key for the listener and all subscriptions, so a Client must keep its address
  // while attached; the test holds each one by unique_ptr for that reason.
  Client(simfw::SimGame& game, int players) : game(game), players(players) {
    game.AddListener(this);
    game.Callbacks().Subscribe(this, [](simfw::InputPollCallback& poll) {
      // All clients use seed 5; tick and player are what make their inputs differ.
      poll.SetInput(Bots::RandomInput(5, poll.Tick(), poll.Player()), simfw::kInputRepeatable);
    });
    game.Events().Subscribe<EventScore>(this, [this](const EventScore& e) { scores.push_back(e.teamFlag); });
    game.Events().Subscribe<EventFSMAnimator>(
        this, [this](const EventFSMAnimator& e) { ++animator[e.playerRef.raw]; });
    game.Events().Subscribe<EventFootBallRight>(
        this, [this](const EventFootBallRight& e) { holders.push_back(e.playerId); });
  }
  // Detaches under the same key, so the game must still be alive here. The test declares `clients`
  // after `games`, and locals are destroyed in reverse order, so the clients go first.
  ~Client() override {
    game.RemoveListener(this);
    game.Events().UnsubscribeAll(this);
    game.Callbacks().Unsubscribe(this);
  }
  void OnGameStart(simfw::SimGame& g) override {
    for (int slot : g.GetLocalPlayers()) g.SendPlayerData(slot, JoinDataFor(slot, players));
  }
  void OnTickVerified(simfw::SimGame& /*game*/, const simfw::Frame& frame) override {
    // Keyed by tick rather than appended, so that peers which have verified a different number of
    // ticks can still be matched up.
    checksums[frame.Tick()] = frame.Checksum();
  }

  simfw::SimGame& game;
  int players;
  std::vector<std::int32_t> scores;
  std::map<std::int32_t, int> animator;
  std::vector<std::int32_t> holders;
  std::map<std::int32_t, std::uint64_t> checksums;
};

TEST(SimGame, FourPlayersOnTheInProcessRelaySpawnRunTimersAndReportEvents) {
  ASSERT_TRUE(Assets().loaded);
  const simfw::SimSessionConfig config = MatchData::SessionConfig(4, 9);
  simfw::LocalRelay relay({.playerCount = 4, .firstTick = config.rollbackWindow});
  std::vector<std::unique_ptr<simfw::SimGame>> games;
  std::vector<std::unique_ptr<Client>> clients;
  for (int slot = 0; slot < 4; ++slot) {
    games.push_back(std::make_unique<simfw::SimGame>(config, MakeGameDefinition(config, Assets().database),
                                                     relay, std::vector<int>{slot}, slot % 2));
    clients.push_back(std::make_unique<Client>(*games.back(), 4));
  }
  // Every peer has its Client attached before the first one starts, so no OnGameStart is missed
  // and each slot sends its join data.
  for (auto& game : games) game->Start();
  constexpr int kTicks = 150;  // 5 s
  // The peers advance in turn, one step each per round, so none runs more than one step ahead of
  // the others.
  for (int i = 0; i < kTicks; ++i) {
    for (auto& game : games) game->Step();
  }

  // Const is dropped for the lookups below; the test writes nothing to this frame.
  auto& frame = const_cast<simfw::Frame&>(games[0]->VerifiedFrame());
  GameManager& game = *GameManager::GetInstance(frame);
  ASSERT_EQ(frame.ResolveDictionary(game.playerEntityRefDic).Count(), 4U);
  const EntityHandle taker = game.GetPlayer(frame, 0);
  EXPECT_EQ(frame.GetComponent<simfw::SimTransform>(taker)->position,
            frame.GetComponent<simfw::SimTransform>(game.spawnPosition.redOpenBallPos)->position);
  EXPECT_EQ(game.footballRight, 0);

  // Every slot's call-cooldown timer restarts each 0.09999 s: its current run began within one step.
  TimerManager& timers = *TimerManager::GetInstance(frame);
  for (int slot = 0; slot < 4; ++slot) {
    const Timer& cooldown = *timers.Find(frame, TimerName::ForSlot(SlotTimer::GiveMeBallCD, slot));
    EXPECT_TRUE(cooldown.IsRun());
    // The bound is in raw 16.16 units: 6553 is the 0.09999 s run and 2184 one step of a thirtieth
    // of a second, together 8737 or about 0.133 s.
    EXPECT_LE(frame.ElapsedTime() - cooldown.startTime, SimFixed{6553 + 2184}) << slot;
    // A timer that had started once at the beginning and never restarted would fail here.
    EXPECT_GT(cooldown.startTime, SimFixed::FromInt(4)) << slot;
  }

  for (const auto& client : clients) {
    // The scores come as a red and blue pair per tick, so more than 200 events means more than 100
    // of the 150 ticks were reported.
    ASSERT_GT(client->scores.size(), 200U);
    EXPECT_EQ(client->scores.size() % 2, 0U);
    for (std::size_t i = 0; i + 1 < client->scores.size(); i += 2) {
      EXPECT_EQ(client->scores[i], static_cast<int>(TeamFlag::RedTeam));
      EXPECT_EQ(client->scores[i + 1], static_cast<int>(TeamFlag::BlueTeam));
    }
    // The raw values 1 to 4 are the four slots. operator[] gives 0 for a slot without events,
    // which fails the check.
    for (int raw = 1; raw <= 4; ++raw) EXPECT_GT(client->animator[raw], 100) << raw;
    EXPECT_EQ(client->holders.back(), 1000) << "the kick-off taker's playerId";
  }
  // All four peers verified the same frames.
  for (const auto& [tick, checksum] : clients[0]->checksums) {
    for (const auto& client : clients) {
      // A tick that this peer has not verified is passed over, so only the ticks both peers share
      // are compared.
      const auto found = client->checksums.find(tick);
      if (found != client->checksums.end()) {
        EXPECT_EQ(found->second, checksum) << "tick " << tick;
      }
    }
  }
}

TEST(SyncTest, FiveThousandTicksOfAFourPlayerMatchReplayIdenticallyAfterRollbacks) {
  ASSERT_TRUE(Assets().loaded);
  constexpr int kPlayers = 4;
  const simfw::SimSessionConfig config = MatchData::SessionConfig(kPlayers, 3);
  const auto encoder = MakeGameDefinition(config, Assets().database);  // for command encoding only
  simfw::SyncTest test(config, MakeGameDefinition(config, Assets().database), 8);
  // What is written here depends only on the tick, the slot and fixed seeds, never on the state of
  // the match, so the same tick gets the same input if it is asked for again.
  test.SetInputSource([&](std::int32_t tick, simfw::TickInput& input) {
    for (int slot = 0; slot < kPlayers; ++slot) {
      simfw::SlotTickData& data = input.slots[slot];
      data.flags = simfw::kSlotConnected | simfw::kSlotRepeatable;
      Testing::EncodeInput(Bots::RandomInput(17, tick, slot), data);
      // Slots join one after another, and now and then send their data again.
      if (tick == config.rollbackWindow + 1 + 3 * slot || tick % 997 == slot) {
        Testing::EncodeJoinData(JoinDataFor(slot, kPlayers), data);
      }
      // Dummies come and go; one of them is destroyed while its slot's real role holds the ball.
      if (tick % 211 == 50 + slot) {
        CommandCreateScarecrow create;
        // The dummy is created for the next slot, while the destroy command below names the
        // sender's own. Slot 0 asks for slot 1's dummy at tick 50, and slot 1 asks for its removal
        // at tick 91.
        create.playerRef = PlayerSlot::FromIndex((slot + 1) % kPlayers);
        create.createPos = {SimFixed::FromInt(slot), SimFixed{}, SimFixed::FromInt(tick % 13)};
        create.teamFlag = TeamFlag::BlueTeam;
        Testing::EncodeCommand(*encoder, create, data);
      } else if (tick % 307 == 90 + slot) {
        CommandDestoryScarecrow destroy;
        destroy.playerRef = PlayerSlot::FromIndex(slot);
        Testing::EncodeCommand(*encoder, destroy, data);
      }
    }
  });
  int scores = 0;
  test.Events().Subscribe<EventScore>(&scores, [&](const EventScore&) { ++scores; });
  test.Start();
  for (int i = 0; i < 5000; ++i) {
    // The streamed text is evaluated only when the assertion fails, so Mismatch() is dereferenced
    // only after a Step that returned false.
    ASSERT_TRUE(test.Step()) << "tick " << test.Mismatch()->tick << " differs in "
                             << test.Mismatch()->difference.region;
  }
  // Exactly one pair per tick, although ticks are rolled back and replayed: a replay that reported
  // its events a second time would raise the count.
  EXPECT_EQ(scores, 2 * 5000);
  auto& frame = const_cast<simfw::Frame&>(test.Current());
  EXPECT_GE(frame.ComponentCount<Timer>(), 8U + 4U * 9U);
}

TEST(SyncTest, WholeShortMatchesWithRandomInputsReplayIdenticallyAfterRollbacks) {
  // Halves of 20 s keep a whole match, rolled back every tick, quick under the sanitizers.
  MatchAssets assets{""};
  // The asset bytes are built in memory with the shorter half and loaded into this test's own
  // database, so the shared Assets() keep their normal length.
  ASSERT_TRUE(simfw::LoadAssets(MatchData::DefaultBytes(assets.types, SimFixed::FromInt(20)), assets.types,
                                assets.database));
  struct Case {
    int players;
    std::uint64_t seed;
    bool chase;  // BallChasingInput in place of RandomInput
  };
  for (const Case& c : {Case{4, 4, false}, Case{4, 5, false}, Case{6, 6, false}, Case{4, 7, true}, Case{6, 8, true}}) {
    SCOPED_TRACE(testing::Message() << c.players << " players, seed " << c.seed);
    const std::uint64_t seed = c.seed;
    const simfw::SimSessionConfig config = MatchData::SessionConfig(c.players, seed);
    simfw::SyncTest test(config, MakeGameDefinition(config, assets.database), 8);
    test.SetInputSource([&](std::int32_t tick, simfw::TickInput& input) {
      // The chasing input reads the frame the simulation currently stands at, so unlike the random
      // input it reacts to the match.
      const simfw::Frame& last = test.Current();
      for (int slot = 0; slot < c.players; ++slot) {
        simfw::SlotTickData& data = input.slots[slot];
        data.flags = simfw::kSlotConnected | simfw::kSlotRepeatable;
        Testing::EncodeInput(
            c.chase ? Bots::BallChasingInput(last, seed, tick, slot) : Bots::RandomInput(seed, tick, slot),
            data);
        if (tick == config.rollbackWindow + 1) Testing::EncodeJoinData(JoinDataFor(slot, c.players), data);
      }
    });
    int overs = 0;
    test.Events().Subscribe<EventGameOver>(&overs, [&](const EventGameOver&) { ++overs; });
    std::set<int> entered;
    test.Events().Subscribe<EventFSMAnimator>(&entered, [&](const EventFSMAnimator& e) { entered.insert(e.state); });
    test.Start();
    int ticks = 0;
    // Stops at the first game-over event, or after 3000 ticks if there is none, in which case
    // `overs` is still 0 and the check below fails.
    for (; ticks < 3000 && overs == 0; ++ticks) {
      ASSERT_TRUE(test.Step()) << "tick " << test.Mismatch()->tick << " differs in "
                               << test.Mismatch()->difference.region;
    }
    EXPECT_EQ(overs, 1) << "the match ends";
    // Two halves of 20 s at 30 ticks a second are 1200 ticks; a match that ended sooner would have
    // cut a half short.
    EXPECT_GT(ticks, 2 * 20 * 30);
    if (c.chase) {
      EXPECT_GE(entered.size(), 15U) << "chasing the ball, the roles go through most of their states";
    }
  }
}

}  // namespace
}  // namespace Sim
