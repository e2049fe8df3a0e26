/*
 * Checks the timer service by stepping an engine in frames of 0.1 s and counting callbacks. A test
 * creates timers through the shared service, runs frames, and compares the counter with the calls
 * due by then. Frames drive the timers, so the expected counts follow engine time and not the wall
 * clock. Counters are captured by reference, so repeating timers that still run are stopped before
 * their test ends.
 */
#include "framework/routines/MyTimer.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace Corvane {
namespace {

class MyTimerTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.1f);
  }
  engine::Engine engine;
  int calls = 0;
  MyTimer::Callback Count() {
    return [this] { ++calls; };
  }
};

TEST_F(MyTimerTest, RepeatFormsStartAtOnceWithTheirDelaysAndCounts) {
  MyTimerService& service = MyTimerService::Inst();
  int first = 0;
  int later = 0;
  const auto now = service.CreateRepeatTimer(0.2f, true, [&] { ++first; });
  const auto waits = service.CreateRepeatTimer(0.2f, false, [&] { ++later; });
  const auto counted = service.CreateRepeatTimer(0.1f, 3, Count());
  EXPECT_EQ(now->DelayTime, 0.0f);
  EXPECT_EQ(waits->DelayTime, 0.2f);
  EXPECT_EQ(counted->RepeatCount, 3);
  Frames(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(later, 0);
  Frames(9);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(counted->IsRunning());
  EXPECT_TRUE(now->IsRunning()) << "without end";
  now->Stop();
  waits->Stop();
}

TEST_F(MyTimerTest, IntervalPauseResumeAndStop) {
  const auto timer = MyTimerService::Inst().CreateRepeatTimer(0.0f, 0.5f, 0, Count());
  Frames(1);
  ASSERT_EQ(calls, 1);
  timer->SetInterval(0.505f);  // within 0.01: the running repeat is untouched
  EXPECT_EQ(timer->IntervalTime, 0.5f);
  // Engine time goes from 0.1 to 0.6 s, one 0.5 s interval after the first call, so exactly one
  // more is due.
  Frames(5);
  EXPECT_EQ(calls, 2);
  timer->SetInterval(0.2f);  // starts over at once, delay 0
  Frames(1);
  EXPECT_EQ(calls, 3);
  timer->Pause();
  Frames(10);
  EXPECT_EQ(calls, 3);
  timer->Resume();
  timer->Resume();  // already running: nothing more
  Frames(1);
  EXPECT_EQ(calls, 4);
  timer->Stop();
  timer->Start();
  timer->Resume();
  Frames(10);
  EXPECT_EQ(calls, 4) << "a stopped timer has forgotten its tag";
}

TEST_F(MyTimerTest, OneShotsTaggedAndAwaitable) {
  MyTimerService& service = MyTimerService::Inst();
  service.CreateTimer(0.15f, Count());
  const scheduler::Tag cancelled = service.CreateDelayTimerWithHandler(0.15f, Count());
  const auto done = service.CreateTimerAwait(0.25f);
  // Both timers share the counter and are due at 0.15 s, so a count of 1 after two frames (0.2 s)
  // shows that the killed one stayed silent.
  scheduler::Kill(cancelled);
  Frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(done->done);
  Frames(2);
  EXPECT_TRUE(done->done && done->value);
}

}  // namespace
}  // namespace Corvane
