/*
 * Drives Delay, Repeat, Kill and DelayAwait by stepping an engine a fixed time per frame, then
 * checks which actions have run. The scheduling calls take no engine argument; the fixture's
 * engine advances them through Step, and gtest builds a fresh fixture for each test.
 */
#include "platform/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace scheduler {
namespace {

struct SchedulerTest : ::testing::Test {
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  engine::Engine engine;
  std::vector<std::string> calls;
};

TEST_F(SchedulerTest, DelaysRunOnceInScheduleOrder) {
  // At 0.1 s a frame, 0.25 falls due in the third frame and 0.15 in the second. "b" and "c" share
  // a delay, so their order shows that ties keep scheduling order.
  Delay(0.25f, [this] { calls.push_back("b"); });
  Delay(0.15f, [this] { calls.push_back("a"); });
  Delay(0.25f, [this] { calls.push_back("c"); });
  Delay(0.0f, [this] { calls.push_back("now"); });
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"now"}));
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"now", "a"}));
  Frames(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"now", "a", "b", "c"}));
}

TEST_F(SchedulerTest, RepeatsCountAndEndlessOnesRunUntilKilled) {
  const Tag counted = NewTag();
  const Tag endless = NewTag();
  int a = 0;
  int b = 0;
  Repeat(0.0f, 0.2f, 3, counted, [&] { ++a; });
  // A count of 0 means no end: first due at 0.1 and then every 0.1, it runs once in each of the
  // ten frames.
  Repeat(0.1f, 0.1f, 0, endless, [&] { ++b; });
  EXPECT_TRUE(IsActive(counted));
  Frames(10);
  EXPECT_EQ(a, 3);
  EXPECT_FALSE(IsActive(counted)) << "a finished repeat is no longer pending";
  EXPECT_EQ(b, 10);
  EXPECT_TRUE(IsActive(endless));
  Kill(endless);
  Frames(3);
  EXPECT_EQ(b, 10);
  EXPECT_FALSE(IsActive(endless));
  EXPECT_FALSE(IsActive(Tag{}));
}

TEST_F(SchedulerTest, KillFromAnActionAndFailingActions) {
  const Tag tag = NewTag();
  int later = 0;
  // Must be scheduled before the action it kills: both fall due in the same frame and run in this
  // order.
  Delay(0.1f, [&] { Kill(tag); });
  Delay(0.1f, [&] { ++later; }, tag);
  Delay(0.1f, [] { throw std::runtime_error("boom"); });
  Delay(0.1f, [this] { calls.push_back("after the failure"); });
  Frames(2);
  EXPECT_EQ(later, 0) << "killed before its turn in the same frame";
  EXPECT_EQ(calls, (std::vector<std::string>{"after the failure"}));
}

TEST_F(SchedulerTest, TimeScaleZeroHoldsAndAwaitCompletes) {
  auto done = DelayAwait(0.3f);
  engine::Time::SetTimeScale(0.0f);
  Frames(10);
  EXPECT_FALSE(done->done);
  engine::Time::SetTimeScale(1.0f);
  // 0.4 s of scaled time, one frame more than the wait needs.
  Frames(4);
  EXPECT_TRUE(done->done);
  EXPECT_TRUE(done->value);
}

TEST_F(SchedulerTest, CallsScheduledByAnActionStartNextFrame) {
  Delay(0.0f, [this] {
    calls.push_back("outer");
    // Zero delay still waits a frame, so an action that reschedules itself cannot keep one frame
    // running forever.
    Delay(0.0f, [this] { calls.push_back("inner"); });
  });
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

}  // namespace
}  // namespace scheduler
