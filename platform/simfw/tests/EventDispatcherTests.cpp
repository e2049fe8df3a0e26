/*
 * Follows events from the moment a tick raises them until subscribers hear them. A collector
 * gathers one tick's events as records, between BeginTick and Seal. The dispatcher compares a
 * tick's records with those it delivered for that tick before, and the bus calls the handlers for
 * new and cancelled events. Synced events wait for the verified tick, while unsynced ones are
 * heard at once and taken back if a later run of the tick does not raise them.
 */
#include "platform/simfw/session/EventDispatcher.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/simfw/frame/EventCollector.h"

namespace {

using namespace simfw;

struct Goal : SimEvent {
  static constexpr int kId = 14;
  static constexpr bool kSynced = true;
  std::int32_t team;
  [[nodiscard]] std::uint32_t Hash() const noexcept { return 59U * 31U + static_cast<std::uint32_t>(team); }
};
// The hash covers the contents and leaves out the tick. Scores 2:0 and 2:1 give 58683 and 58684,
// so a changed score hashes differently from the one first predicted.
struct Score : SimEvent {
  static constexpr int kId = 15;
  static constexpr bool kSynced = false;
  std::int32_t team, score;
  [[nodiscard]] std::uint32_t Hash() const noexcept {
    return (61U * 31U + static_cast<std::uint32_t>(team)) * 31U + static_cast<std::uint32_t>(score);
  }
};
// Its 80 bytes of frames make it much larger than Score, which the record reuse test needs.
struct Replay : SimEvent {
  static constexpr int kId = 16;
  static constexpr bool kSynced = false;
  std::int32_t frames[20];
  [[nodiscard]] std::uint32_t Hash() const noexcept { return 67U; }
};

// Records what the client sees.
struct Client {
  // The handlers capture this, so the bus must not publish once the client is gone. The tests
  // declare the bus first, which destroys the client before it.
  explicit Client(SimEventBus& bus) {
    bus.Subscribe<Goal>(this, [this](const Goal& e) { log.push_back(fmt::format("goal {}", e.tick)); });
    bus.Subscribe<Score>(this, [this](const Score& e) {
      log.push_back(fmt::format("score {} {}:{}", e.tick, e.team, e.score));
    });
    bus.SubscribeCanceled<Score>(this, [this](const Score& e) {
      log.push_back(fmt::format("cancel {} {}:{}", e.tick, e.team, e.score));
    });
  }
  std::vector<std::string> log;
};

// Simulates a tick's raising: a goal (dropped on predicted ticks) and the given scores.
std::vector<EventRecord> RaiseTick(EventCollector& collector, std::int32_t tick, bool verified,
                                   std::vector<std::pair<int, int>> scores) {
  collector.BeginTick(tick, verified);
  // On a predicted tick Raise returns null for a synced event, and the goal is simply left out.
  if (Goal* goal = collector.Raise<Goal>()) goal->team = 1;
  for (auto [team, score] : scores) {
    Score* e = collector.Raise<Score>();
    e->team = team;
    e->score = score;
  }
  // The scores were filled after Raise returned, so their hashes are settled only here. Sealing
  // must follow the last write and precede the copy.
  collector.Seal();
  // Returns a copy because the next BeginTick reuses the collector's records.
  return {collector.Records().begin(), collector.Records().end()};
}

TEST(EventDispatcher, SyncedOnlyWhenVerifiedUnsyncedOnceAcrossRollbacks) {
  SimEventBus bus;
  Client client(bus);
  EventCollector collector(16);
  EventDispatcher dispatcher(bus, 8, 16);

  dispatcher.DeliverPredicted(10, RaiseTick(collector, 10, false, {{1, 0}, {2, 0}}));
  // A rollback re-predicts tick 10: the red score is raised again (not repeated), blue changed.
  dispatcher.DeliverPredicted(10, RaiseTick(collector, 10, false, {{1, 0}, {2, 1}}));
  // The verified tick raises red again and blue as first predicted: confirm red, deliver blue 2:0,
  // cancel blue 2:1.
  dispatcher.DeliverVerified(10, RaiseTick(collector, 10, true, {{1, 0}, {2, 0}}));
  // Once verified, a tick is final: a stray later delivery for it starts afresh.
  dispatcher.DeliverPredicted(11, RaiseTick(collector, 11, false, {{1, 0}}));
  // No score is raised this time, so the predicted 1:0 is cancelled although nothing replaces it.
  dispatcher.DeliverVerified(11, RaiseTick(collector, 11, true, {}));

  // Within one delivery, new events come before cancellations. Blue's 2:0 is heard twice because
  // it was cancelled in between.
  const std::vector<std::string> expected = {
      "score 10 1:0", "score 10 2:0",                  // first prediction
      "score 10 2:1", "cancel 10 2:0",                 // re-prediction
      "goal 10",      "score 10 2:0", "cancel 10 2:1",  // verified
      "score 11 1:0", "goal 11",      "cancel 11 1:0",
  };
  EXPECT_EQ(client.log, expected);
}

TEST(EventDispatcher, RepeatedIdenticalEventsMatchOneForOne) {
  SimEventBus bus;
  Client client(bus);
  EventCollector collector(16);
  EventDispatcher dispatcher(bus, 8, 16);
  dispatcher.DeliverPredicted(20, RaiseTick(collector, 20, false, {{1, 3}}));
  // One predicted 1:3 can confirm only one of the two verified ones, so the second is delivered as
  // new. Matching by content alone would lose it.
  dispatcher.DeliverVerified(20, RaiseTick(collector, 20, true, {{1, 3}, {1, 3}}));
  const std::vector<std::string> expected = {"score 20 1:3", "goal 20", "score 20 1:3"};
  EXPECT_EQ(client.log, expected);
}

TEST(EventCollector, RejectsSyncedOnPredictedTicksAndOverflow) {
  EventCollector collector(2);
  collector.BeginTick(5, false);
  EXPECT_EQ(collector.Raise<Goal>(), nullptr);
  Score* score = collector.Raise<Score>();
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->id, 15);
  EXPECT_EQ(score->tick, 5);
  EXPECT_EQ(score->flags, kEventFlagServer | kEventFlagClient);
  // Starting another tick empties the collector, so both places are free again: the goal and one
  // score fill them, and the next score gets null.
  collector.BeginTick(6, true);
  Goal* goal = collector.Raise<Goal>();
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(goal->flags, kEventFlagServer | kEventFlagClient | kEventFlagSynced);
  EXPECT_NE(collector.Raise<Score>(), nullptr);
  EXPECT_EQ(collector.Raise<Score>(), nullptr) << "room for 2";
  EXPECT_EQ(collector.Records().size(), 2U);
}

// A record reused by a smaller event holds it over zeros, not over what the larger one left.
TEST(EventCollector, ReusedRecordHoldsTheNewEventOverZeros) {
  // Room for a single record forces the second tick to reuse the first tick's memory.
  EventCollector collector(1);
  collector.BeginTick(1, true);
  Replay* replay = collector.Raise<Replay>();
  ASSERT_NE(replay, nullptr);
  // Sets all the bytes of the array to 0xff, so anything left over shows up against zeros.
  std::fill(std::begin(replay->frames), std::end(replay->frames), -1);
  collector.BeginTick(2, true);
  Score* score = collector.Raise<Score>();
  ASSERT_NE(score, nullptr);
  score->team = 1;
  score->score = 3;
  Score expected{};
  expected.id = Score::kId;
  expected.flags = kEventFlagServer | kEventFlagClient;
  expected.tick = 2;
  expected.team = 1;
  expected.score = 3;
  std::byte bytes[kMaxEventBytes]{};
  std::memcpy(bytes, &expected, sizeof expected);
  // Compares the whole payload, including the part beyond Score, where the old frames would
  // remain.
  EXPECT_EQ(std::memcmp(collector.Records()[0].payload, bytes, sizeof bytes), 0);
}

// Events filled at their raise are hashed there; Seal hashes the ones filled after theirs, wherever
// they sit among the others.
TEST(EventCollector, SealHashesTheEventsFilledAfterTheirRaise) {
  EventCollector collector(4);
  collector.BeginTick(3, true);
  Score* first = collector.Raise<Score>();
  // This form fills the event inside the call and returns whether it was raised. Such events land
  // at indices 1 and 3, between and after the ones filled late.
  ASSERT_TRUE(collector.Raise<Goal>([](Goal& goal) { goal.team = 2; }));
  Score* last = collector.Raise<Score>();
  ASSERT_TRUE(collector.Raise<Score>([](Score& score) { score.team = 5, score.score = 6; }));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  // Written after all four raises, so a hash taken when these two were raised would be out of
  // date.
  first->team = 1;
  last->team = 3;
  last->score = 4;
  collector.Seal();
  const std::span<const EventRecord> records = collector.Records();
  ASSERT_EQ(records.size(), 4U);
  EXPECT_EQ(records[0].hash, records[0].As<Score>().Hash());
  EXPECT_EQ(records[1].hash, records[1].As<Goal>().Hash());
  EXPECT_EQ(records[2].hash, records[2].As<Score>().Hash());
  EXPECT_EQ(records[3].hash, records[3].As<Score>().Hash());
  EXPECT_EQ(records[1].As<Goal>().team, 2);
  EXPECT_EQ(records[1].Event().flags, kEventFlagServer | kEventFlagClient | kEventFlagSynced);
  EXPECT_EQ(records[3].Event().tick, 3);
  EXPECT_EQ(records[3].As<Score>().score, 6);
  collector.BeginTick(4, false);
  // The callback must not run when the event is dropped, since there is no record to fill.
  EXPECT_FALSE(collector.Raise<Goal>([](Goal&) { FAIL() << "filled on a predicted tick"; }));
}

TEST(SimEventBus, UnsubscribingDuringDeliveryIsSafe) {
  SimEventBus bus;
  int calls = 0;
  int other = 0;
  // The handler removes itself and adds another while the bus is still calling handlers. The first
  // publish reaches only this one, the second only the newcomer. The counters' addresses serve as
  // the subscriber keys.
  bus.Subscribe<Score>(&calls, [&](const Score&) {
    ++calls;
    bus.Unsubscribe<Score>(&calls);
    bus.Subscribe<Score>(&other, [&](const Score&) { ++other; });
  });
  EventCollector collector(4);
  collector.BeginTick(1, true);
  collector.Raise<Score>();
  collector.Seal();
  bus.Publish(collector.Records()[0]);
  bus.Publish(collector.Records()[0]);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(other, 1) << "added during a delivery: hears the next event";
  bus.UnsubscribeAll(&other);
  bus.Publish(collector.Records()[0]);
  EXPECT_EQ(other, 1);
}

}  // namespace
