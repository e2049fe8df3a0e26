// The running game (the default runner's) reaches the registered listeners and the running buses;
// a game that is not running reaches only its own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/simfw/session/LocalRelay.h"
#include "platform/simfw/session/SimGame.h"
#include "platform/simfw/session/SimRunner.h"
#include "platform/simfw/testing/ToyGame.h"

namespace {

using namespace simfw;
using namespace simfw::toy;

// A scene component's part: registers while "enabled", records the hooks it hears.
struct Recorder : SimCallbackListener {
  // The log is shared by reference, so entries from several recorders line up in call order; it
  // must outlive them.
  explicit Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
  void OnGameStart(SimGame& game) override {
    log.push_back(name + ":start");
    // Sending data for each local slot is what makes the players join, and so what raises
    // EventPlayerJoined.
    for (int slot : game.GetLocalPlayers()) game.SendPlayerData(slot, ToyPlayerData{1, 100 + slot});
  }
  void OnSceneLoadDone(SimGame& /*game*/) override { log.push_back(name + ":scene"); }
  void OnSimulateFinished(SimGame& /*game*/, const Frame& /*latest*/) override {
    ++finished;
    // Runs after the count goes up, so a callback can tell the first call by finished == 1.
    if (onFinished) onFinished();
  }
  std::vector<std::string>& log;
  std::string name;
  int finished = 0;
  std::function<void()> onFinished;
};

struct Match {
  // The relay's initializer reads config, so config must stay declared before relay: members are
  // initialized in declaration order, not in the order written here.
  Match() : relay({.playerCount = 2, .firstTick = config.rollbackWindow}) {}
  ToyAssets assets;
  SimSessionConfig config = ToyConfig(2);
  LocalRelay relay;
};

TEST(SimRunner, ItsGameCallsTheRegisteredListenersAndFeedsTheRunningBuses) {
  Match match;
  SimGame game(match.config, MakeToyGame(&match.assets.database), match.relay, {0, 1});
  std::vector<std::string> log;
  Recorder registered(log, "a");
  Recorder unregistered(log, "b");
  registered.Register();
  // Were it listed twice, the log would show two starts and finished would reach 10 instead of 5.
  registered.Register();  // once is enough
  int polls = 0;
  int joined = 0;
  // Only its address matters, as the key under which both subscriptions are later removed.
  int subscriber = 0;
  SimCallbackBus::Running().Subscribe(&subscriber, [&polls](InputPollCallback& poll) {
    ++polls;
    poll.SetInput(ToyInput{}, kInputRepeatable);
  });
  SimEventBus::Running().Subscribe<EventPlayerJoined>(&subscriber,
                                                      [&joined](const EventPlayerJoined&) { ++joined; });
  {
    // The runner's lifetime is what makes the game the running one; the block ends it. Steps are
    // called on the game directly, so there are exactly five while it runs.
    SimRunner runner(game);
    EXPECT_TRUE(game.IsRunning());
    game.Start();
    for (int i = 0; i < 5; ++i) game.Step();
  }
  EXPECT_FALSE(game.IsRunning()) << "its runner is gone";
  // These five steps reach neither the registered listener nor the running buses, so the counts
  // below stay at their values from the block.
  for (int i = 0; i < 5; ++i) game.Step();

  EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:scene"}));
  EXPECT_EQ(registered.finished, 5);
  EXPECT_EQ(polls, 10) << "two local slots, five running steps";
  EXPECT_EQ(joined, 2) << "delivered through the running bus while running";
  EXPECT_TRUE(game.PlayerIsLocal(PlayerSlot::FromIndex(1)));
  EXPECT_FALSE(game.PlayerIsLocal(PlayerSlot{}));
  // The running buses outlive this test, and the lambdas hold references to its locals. Left
  // subscribed, they would be called with dangling references by the next running game in the
  // process.
  SimCallbackBus::Running().Unsubscribe(&subscriber);
  SimEventBus::Running().UnsubscribeAll(&subscriber);
}

TEST(SimCallbackListener, OneRemovedDuringAHookIsNotCalledAfterItAndOneAddedWaits) {
  Match match;
  SimGame game(match.config, MakeToyGame(&match.assets.database), match.relay, {0, 1});
  std::vector<std::string> log;
  Recorder first(log, "first");
  Recorder second(log, "second");
  // Held by pointer so that it can be destroyed between two steps further down.
  auto late = std::make_unique<Recorder>(log, "late");
  first.Register();
  second.Register();
  // Changes the listener list from inside the hook that is walking it, and only on the first step.
  first.onFinished = [&] {
    if (first.finished == 1) {
      second.Unregister();
      late->Register();
    }
  };
  SimRunner runner(game);
  game.Start();
  // first is called, removes second and adds late; the walk under way must then call neither of
  // them.
  game.Step();
  EXPECT_EQ(second.finished, 0) << "removed before its turn";
  EXPECT_EQ(late->finished, 0) << "added during the hook";
  game.Step();
  EXPECT_EQ(late->finished, 1);
  late.reset();  // a destroyed listener unregisters itself
  // If late were still listed, this step would call a destroyed object.
  game.Step();
  EXPECT_EQ(first.finished, 3);
}

TEST(SimGame, ReadsComponentsOfTheVerifiedFrameByHandle) {
  Match match;
  SimGame game(match.config, MakeToyGame(&match.assets.database), match.relay, {0, 1});
  // No step is needed: the verified frame can be read as soon as the game has started.
  game.Start();
  const EntityHandle marker = game.VerifiedFrame().EntityAt(1);  // the map's Position (3, 4)
  ASSERT_NE(game.ReadVerified<Position>(marker), nullptr);
  EXPECT_EQ(game.ReadVerified<Position>(marker)->value,
            (SimVector2{SimFixed::FromInt(3), SimFixed::FromInt(4)}));
  // The entity is alive but has no Velocity, which gives null just as a stale handle does.
  EXPECT_EQ(game.ReadVerified<Velocity>(marker), nullptr);
  // The index still names a slot with a Position; the version alone makes the handle fail.
  EXPECT_EQ(game.ReadVerified<Position>(EntityHandle{1, marker.version + 1}), nullptr) << "a stale handle";
}

}  // namespace
