/*
 * Runs whole toy games through a local relay and checks what a client is told. Each Step moves a
 * game on by a tick, predicting where the relay's confirmations lag, and verified ticks later
 * confirm or roll back those predictions. The Client helper records events, cancellations and
 * frame checksums so that tests can compare two clients or count deliveries. The last test drives
 * a game by elapsed time through a runner instead of by direct steps.
 */
#include "platform/simfw/session/SimGame.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "platform/simfw/session/LocalRelay.h"
#include "platform/simfw/session/SimRunner.h"
#include "platform/simfw/testing/ToyGame.h"

namespace {

using namespace simfw;
using namespace simfw::toy;

// Client side of a test: joins on start, feeds reproducible inputs, records what it is told.
struct Client : SimCallbackListener {
  // Every subscription uses this as its key, which is what lets the destructor remove them all.
  Client(SimGame& game, std::uint64_t seed) : game(game), seed(seed) {
    game.AddListener(this);
    game.Callbacks().Subscribe(this, [this](InputPollCallback& poll) { ToyPoll(this->seed, poll); });
    // A delivery adds one and a cancellation takes one off under the same key, so a shot
    // predicted, canceled and then fired after all nets 1.
    game.Events().Subscribe<EventShot>(this, [this](const EventShot& e) { shots[{e.tickFired, e.slot}] += 1; });
    game.Events().SubscribeCanceled<EventShot>(this, [this](const EventShot& e) {
      shots[{e.tickFired, e.slot}] -= 1;
      ++canceled;
    });
    game.Events().Subscribe<EventBulletExpired>(this, [this](const EventBulletExpired& e) {
      expired.emplace_back(e.tick, e.shooter);
    });
    game.Events().Subscribe<EventPlayerJoined>(this, [this](const EventPlayerJoined& e) { joined.push_back(e.slot); });
    game.Events().Subscribe<EventCommand>(this, [this](const EventCommand& e) { commands.emplace_back(e.tickRun, e.kind); });
  }
  // The listener list and the two buses are separate registrations, and each would keep a pointer
  // to this. A Client must be declared after its game, so that it is destroyed while the game
  // still exists.
  ~Client() override {
    game.RemoveListener(this);
    game.Events().UnsubscribeAll(this);
    game.Callbacks().Unsubscribe(this);
  }
  void OnGameStart(SimGame& g) override {
    for (int slot : g.GetLocalPlayers()) g.SendPlayerData(slot, ToyPlayerData{1, 1000 + slot});
  }
  void OnTickVerified(SimGame& /*game*/, const Frame& frame) override { checksums[frame.Tick()] = frame.Checksum(); }
  void OnEntityCreated(SimGame& /*game*/, EntityHandle /*entity*/) override { ++created; }
  void OnEntityDestroyed(SimGame& /*game*/, EntityHandle /*entity*/) override { ++destroyed; }

  SimGame& game;
  std::uint64_t seed;
  std::map<std::pair<std::int32_t, std::int32_t>, int> shots;  // (tick, slot) -> net deliveries
  int canceled = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> expired;
  std::vector<int> joined;
  std::vector<std::pair<std::int32_t, std::int32_t>> commands;
  std::map<std::int32_t, std::uint64_t> checksums;
  int created = 0, destroyed = 0;
};

TEST(SimGame, JoinDataSpawnsOncePerSlotAndCommandsRunOnTheirTick) {
  ToyAssets assets;
  SimSessionConfig config = ToyConfig(2);
  config.inputDelayTicks = 2;
  LocalRelay relay({.playerCount = 2, .firstTick = config.rollbackWindow});
  // Slot 1 is listed first: a command sent without a slot goes out for it, while joins still
  // arrive in slot order.
  SimGame game(config, MakeToyGame(&assets.database), relay, {1, 0});
  Client client(game, 7);
  game.Start();
  for (int i = 0; i < 5; ++i) game.Step();
  // Only the stored data changes: playerId goes from 1001 to 55, while the owner count and the
  // joined list stay as they were.
  game.SendPlayerData(1, ToyPlayerData{2, 55});  // a rejoin's data: stored, no second player
  SpawnMarkerCommand marker;
  marker.at = {SimFixed::FromInt(5), SimFixed::FromInt(6)};
  ASSERT_TRUE(game.SendCommand(0, marker));
  ASSERT_TRUE(game.SendCommand(ClearBulletsCommand{})) << "the first local slot, 1";
  // The next step is LocalTick() + 1, and the input delay of 2 moves its commands two ticks
  // further. This is read before stepping on, since LocalTick() advances with each step.
  const std::int32_t submittedFor = game.LocalTick() + 1 + config.inputDelayTicks;
  EXPECT_FALSE(game.SendCommand(5, marker)) << "not a local slot";
  for (int i = 0; i < 10; ++i) game.Step();

  EXPECT_EQ(client.joined, (std::vector<int>{0, 1})) << "ascending slot order, once each";
  EXPECT_EQ(game.VerifiedFrame().ComponentCount<Owner>(), 2U);
  EXPECT_EQ(game.VerifiedFrame().GetPlayerData<ToyPlayerData>(1)->playerId, 55);
  // One command per slot and tick: slot 0's marker and slot 1's clear go out together.
  const std::vector<std::pair<std::int32_t, std::int32_t>> commands = {{submittedFor, 1}, {submittedFor, 2}};
  EXPECT_EQ(client.commands, commands);
  bool markerFound = false;
  const Frame& verified = game.VerifiedFrame();
  for (auto [entity, position] : verified.Filter<Position>()) {
    // Players have a Position too; the missing Owner is what tells the marker apart.
    markerFound |= position->value == marker.at && !verified.HasComponent<Owner>(entity);
  }
  EXPECT_TRUE(markerFound);
}

TEST(SimGame, LateInputRollsBackWithoutRepeatingOrLosingEvents) {
  ToyAssets assets;
  const SimSessionConfig config = ToyConfig(2);
  LocalRelay relay({.playerCount = 2, .firstTick = config.rollbackWindow});
  SimGame prompt(config, MakeToyGame(&assets.database), relay, {0}, 0);
  SimGame late(config, MakeToyGame(&assets.database), relay, {1}, 3);  // sees confirmations 3 ticks late
  Client a(prompt, 11);
  Client b(late, 11);
  prompt.Start();
  late.Start();
  // Both games share one relay and each supplies only its own slot, so they must step together: a
  // tick confirms only when both slots' input is in.
  for (int i = 0; i < 300; ++i) {
    prompt.Step();
    late.Step();
  }
  ASSERT_GT(late.VerifiedTick(), config.rollbackWindow + 250);
  EXPECT_LT(late.VerifiedTick(), late.LocalTick()) << "the late client predicts";
  EXPECT_GT(b.canceled, 0) << "some predictions were wrong";

  int compared = 0;
  for (const auto& [tick, checksum] : b.checksums) {
    // Ticks that only one client has verified are skipped; the count checked after the loop keeps
    // it from passing with nothing compared.
    if (!a.checksums.contains(tick)) continue;
    EXPECT_EQ(checksum, a.checksums.at(tick)) << "tick " << tick;
    ++compared;
  }
  EXPECT_GT(compared, 250);

  // Over the ticks both verified, both clients end up with each shot delivered exactly once (net of
  // cancellations: a shot predicted but not fired nets 0), and with the same shots.
  const std::int32_t last = std::min(prompt.VerifiedTick(), late.VerifiedTick());
  auto netShots = [last](const Client& client) {
    std::set<std::pair<std::int32_t, std::int32_t>> fired;
    for (const auto& [key, net] : client.shots) {
      // Later shots may still rest on predictions that one client has not had confirmed.
      if (key.first > last) continue;
      // A net of 2 would mean a shot repeated after a rollback, and -1 a cancellation of one never
      // delivered.
      EXPECT_TRUE(net == 0 || net == 1) << key.first << " slot " << key.second;
      if (net == 1) fired.insert(key);
    }
    return fired;
  };
  const auto shotsA = netShots(a);
  EXPECT_GT(shotsA.size(), 20U);
  EXPECT_EQ(shotsA, netShots(b));
  auto expiredA = a.expired;
  auto expiredB = b.expired;
  // The prompt client has verified further, so both lists are cut to the common ticks. They are
  // compared as vectors, so order and duplicates count.
  std::erase_if(expiredA, [last](const auto& e) { return e.first > last; });
  std::erase_if(expiredB, [last](const auto& e) { return e.first > last; });
  EXPECT_EQ(expiredA, expiredB) << "synced events: once, in order, only verified";
  // Rollbacks can make and remove entities repeatedly; the notifications must still balance to
  // what the latest, predicted frame holds.
  EXPECT_EQ(b.created - b.destroyed, static_cast<int>(late.LatestFrame().EntityCount()));
}

TEST(SimRunner, StepsOncePerTickLengthOfRealTime) {
  ToyAssets assets;
  const SimSessionConfig config = ToyConfig(1);
  LocalRelay relay({.playerCount = 1, .firstTick = config.rollbackWindow});
  SimGame game(config, MakeToyGame(&assets.database), relay, {0});
  SimRunner runner(game);
  EXPECT_EQ(SimRunner::Default(), &runner);
  game.Start();
  // Tick length raw 2184 = 33325.19 us.
  EXPECT_EQ(runner.Advance(33'325), 0);
  // Time carries over between calls: 33,325 + 1 = 33,326 us passes one tick length and leaves
  // about 0.81 us.
  EXPECT_EQ(runner.Advance(1), 1);
  // 99,978 us plus the remainder covers three ticks (99,975.57 us) but not a fourth.
  EXPECT_EQ(runner.Advance(3 * 33'326), 3);
  // Ten seconds would be about 300 ticks; one call runs 4 at most here.
  EXPECT_EQ(runner.Advance(10'000'000), 4) << "a long stall is not simulated in a burst";
  game.Session().SetPaused(true);
  const std::int32_t tick = game.LocalTick();
  // Enough time for three ticks, yet a paused session does not move.
  runner.Advance(100'000);
  EXPECT_EQ(game.LocalTick(), tick);
}

}  // namespace
