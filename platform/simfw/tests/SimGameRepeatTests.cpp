// How repeatable input travels: held values stand in for the ticks nobody polled, one-shot values
// reach exactly the one tick they were polled for, in prediction, rollback and verification alike.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/simfw/session/LocalRelay.h"
#include "platform/simfw/session/SimGame.h"
#include "platform/simfw/testing/ToyGame.h"

namespace {

using namespace simfw;
using namespace simfw::toy;

constexpr std::int32_t kFireTick = 40;
const SimVector2 kStick{SimFixed::FromInt(1), SimFixed::FromInt(0)};

// Records the input a frame holds for slot 0 (the shooter) at every tick it is told of.
struct Watcher : SimCallbackListener {
  explicit Watcher(SimGame& game) : game(game) { game.AddListener(this); }
  ~Watcher() override { game.RemoveListener(this); }
  void OnGameStart(SimGame& g) override {
    for (int slot : g.GetLocalPlayers()) g.SendPlayerData(slot, ToyPlayerData{1, 1000 + slot});
  }
  void OnTickPredicted(SimGame& /*game*/, const Frame& frame) override {
    const ToyInput& input = *frame.GetPlayerInput<ToyInput>(0);
    if (input.fire) predictedFire.insert(frame.Tick());
    if (input.move == kStick) ++predictedStick;
  }
  void OnTickVerified(SimGame& /*game*/, const Frame& frame) override {
    const ToyInput& input = *frame.GetPlayerInput<ToyInput>(0);
    if (input.fire) verifiedFire.insert(frame.Tick());
    verifiedStick[frame.Tick()] = input.move == kStick;
  }
  SimGame& game;
  std::set<std::int32_t> predictedFire, verifiedFire;
  int predictedStick = 0;
  std::map<std::int32_t, bool> verifiedStick;
};

struct Outcome {
  std::set<std::int32_t> shooterVerified, watcherVerified, watcherPredicted;
  int watcherPredictedStick = 0;
  std::map<std::int32_t, bool> shooterStick;
  int shots = 0;  // EventShot deliveries net of cancellations on the watching client
};

// The shooter (slot 0) holds the stick right from tick 20 and fires once, at kFireTick; it answers no
// poll for the two ticks after the shot. The watcher (slot 1) sees confirmations 3 ticks late, so it
// predicts the shooter across the shot.
Outcome Play(bool withPolicy) {
  ToyAssets assets;
  const SimSessionConfig config = ToyConfig(2);
  LocalRelay relay({.playerCount = 2, .firstTick = config.rollbackWindow});
  SimGame shooter(config, MakeToyGame(&assets.database), relay, {0}, 0);
  SimGame watcher(config, MakeToyGame(&assets.database), relay, {1}, 3);
  if (withPolicy) {
    shooter.Callbacks().SetRepeatPolicy<ToyInput>(&ToyHeldInput);
    watcher.Callbacks().SetRepeatPolicy<ToyInput>(&ToyHeldInput);
  }
  int listener = 0;
  shooter.Callbacks().Subscribe(&listener, [](InputPollCallback& poll) {
    if (poll.Tick() == kFireTick + 1 || poll.Tick() == kFireTick + 2) return;
    ToyInput input{};
    if (poll.Tick() >= 20) input.move = kStick;
    input.fire = SimBool::From(poll.Tick() == kFireTick);
    poll.SetInput(input, kInputRepeatable);
  });
  watcher.Callbacks().Subscribe(&listener,
                                [](InputPollCallback& poll) { poll.SetInput(ToyInput{}, kInputRepeatable); });
  Outcome run;
  watcher.Events().Subscribe<EventShot>(&listener,
                                        [&run](const EventShot& e) { run.shots += e.slot == 0 ? 1 : 0; });
  watcher.Events().SubscribeCanceled<EventShot>(
      &listener, [&run](const EventShot& e) { run.shots -= e.slot == 0 ? 1 : 0; });
  Watcher shooterSide(shooter);
  Watcher watcherSide(watcher);
  shooter.Start();
  watcher.Start();
  for (int i = 0; i < 80; ++i) {
    shooter.Step();
    watcher.Step();
  }
  run.shooterVerified = shooterSide.verifiedFire;
  run.watcherVerified = watcherSide.verifiedFire;
  run.watcherPredicted = watcherSide.predictedFire;
  run.watcherPredictedStick = watcherSide.predictedStick;
  run.shooterStick = shooterSide.verifiedStick;
  return run;
}

TEST(SimGame, OneShotValuesReachOneTickOverPredictionAndRollback) {
  const Outcome run = Play(true);
  const std::set<std::int32_t> once = {kFireTick};
  EXPECT_EQ(run.shooterVerified, once);
  EXPECT_EQ(run.watcherVerified, once) << "the rollback brings the shot in once";
  EXPECT_TRUE(run.watcherPredicted.empty()) << "a predicted tick never repeats the shot";
  EXPECT_GT(run.watcherPredictedStick, 20) << "the held stick is repeated";
  EXPECT_EQ(run.shots, 1);
  // The two ticks nobody polled went out with the stick still held and no shot.
  EXPECT_TRUE(run.shooterStick.at(kFireTick + 1));
  EXPECT_TRUE(run.shooterStick.at(kFireTick + 2));
}

TEST(SimGame, WithoutARepeatPolicyARepeatableRecordRepeatsWhole) {
  const Outcome run = Play(false);
  EXPECT_FALSE(run.watcherPredicted.empty()) << "the prediction repeats the shot";
  EXPECT_EQ(run.watcherVerified, (std::set<std::int32_t>{kFireTick, kFireTick + 1, kFireTick + 2}))
      << "the unpolled ticks repeat the whole record";
}

}  // namespace
