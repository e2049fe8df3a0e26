/*
 * Drives three kinds of timer frame by frame and checks when their callbacks fire. A test creates
 * a timer by name, starts it with a length and callbacks, then steps the fixture's engine; the
 * callbacks append to a shared log, so both the order and the number of calls can be compared.
 * Time moves on only through those steps, so a pause, restart or stop takes effect at a known
 * frame. The timer's name is also its object's name, which lets a test look the object up after
 * the timer has ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/routines/Timer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Corvane {
namespace {

// Frames of 0.25 s: exact in float, so the second boundaries fall on known frames.
class TimerTest : public ::testing::Test {
 protected:
  void Frames(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  engine::Engine engine;
  std::vector<std::string> log;
};

// Four quarter-second frames make one second, so a length of 3 first reports 2; the 3 itself is
// not reported. The eight paused frames would be worth two seconds, and the exact log after
// Continue shows that they were not counted.
TEST_F(TimerTest, TimerCountsDownWholeSecondsThenCompletesAFrameLater) {
  Timer* timer = Timer::CreateTimer("countdown");
  engine::GameObject* object = timer->GetGameObject();
  timer->StartTimer(3, [&] { log.push_back("done"); }, [&](int left) { log.push_back(std::to_string(left)); });
  Frames(4);
  EXPECT_EQ(log, (std::vector<std::string>{"2"}));
  timer->PauseTimer();
  Frames(8);
  EXPECT_FALSE(timer->GetTimerState());
  timer->Continue();
  Frames(8);
  EXPECT_EQ(log, (std::vector<std::string>{"2", "1", "0"}));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"2", "1", "0", "done"}));
  EXPECT_FALSE(timer->GetTimerState());
  EXPECT_FALSE(timer->m_curr);  // stopped: the object is forgotten, not destroyed
  Frames(8);
  EXPECT_EQ(engine::GameObject::Find("countdown"), object);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(TimerTest, TimerRestartsFromItsLengthAndZeroCompletesAtOnce) {
  Timer* timer = Timer::CreateTimer("t");
  timer->StartTimer(2, nullptr, [&](int left) { log.push_back(std::to_string(left)); });
  Frames(4);
  // Half of the two seconds has passed here, so the count reaches 1 a second time; carrying on
  // would have reported 0.
  timer->ReStartTimer();
  Frames(4);
  EXPECT_EQ(log, (std::vector<std::string>{"1", "1"}));

  Timer* zero = Timer::CreateTimer("zero");
  zero->StartTimer(0, [&] { log.push_back("zero done"); }, nullptr);
  Frames(1);
  EXPECT_EQ(log.back(), "zero done");
}

TEST_F(TimerTest, TimerWithoutOwnObjectCompletesOnce) {
  // Added by hand, not by CreateTimer: stopping does nothing, but completion still closes it.
  auto* timer = engine::GameObject::Create("hand")->AddComponent<Timer>();
  timer->StartTimer(1, [&] { log.push_back("done"); }, nullptr);
  Frames(12);
  EXPECT_EQ(log, (std::vector<std::string>{"done"}));
  auto* progress = engine::GameObject::Create("hand2")->AddComponent<UpdateTimer>();
  progress->StartTimer(0.5f, [&] { log.push_back("progress done"); }, nullptr);
  Frames(8);
  EXPECT_EQ(log, (std::vector<std::string>{"done", "progress done"}));
}

TEST_F(TimerTest, UpdateTimerReportsProgressThenDestroysItsObject) {
  UpdateTimer* timer = UpdateTimer::CreateTimer("progress");
  std::vector<float> progress;
  timer->StartTimer(1.0f, [&] { log.push_back("done"); }, [&](float p) { progress.push_back(p); });
  Frames(1);
  timer->PauseTimer();
  timer->ReStartTimer();  // stays paused
  Frames(4);
  EXPECT_EQ(progress, (std::vector<float>{0.25f}));
  timer->Continue();
  Frames(4);
  // The second 0.25 shows that the restart cleared the elapsed time. The fourth frame calls the
  // completion callback in place of reporting 1.0.
  EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.25f, 0.5f, 0.75f}));
  EXPECT_EQ(log, (std::vector<std::string>{"done"}));
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find("progress"), nullptr);
}

TEST_F(TimerTest, FloatTimerIntervalsAndCompletion) {
  struct Case {
    const char* name;
    float all, interval;
    int count;
    int frames;
    int expectedCalls;
    bool expectedDone;
  };
  // 40 frames are ten seconds, beyond the length of 5, yet running out of intervals does not
  // complete the timer. With interval 0 the count of 1 does not limit the calls: a length of 2 is
  // eight frames, seven that call and an eighth that completes.
  const Case cases[] = {
      {"count 0 calls nothing", 5, 1, 0, 40, 0, false},
      {"two intervals, then idle", 5, 1, 2, 40, 2, false},
      {"interval 0 calls every frame", 2, 0, 1, 12, 7, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FloatTimer* timer = FloatTimer::CreateTimer(c.name);
    int calls = 0;
    bool done = false;
    std::vector<float> at;
    timer->StartTimer(c.all, c.interval, c.count, [&] {
      ++calls;
      at.push_back(static_cast<float>(engine::Time::ElapsedTime()));
    }, [&] { done = true; });
    // One engine serves all the cases and its clock runs on between them, so call times are
    // measured from this start.
    const float started = engine::Time::ElapsedTime();
    Frames(c.frames);
    EXPECT_EQ(calls, c.expectedCalls);
    EXPECT_EQ(done, c.expectedDone);
    if (c.count == 2 && c.interval == 1) {
      ASSERT_EQ(at.size(), 2u);
      EXPECT_FLOAT_EQ(at[0] - started, 1.0f);
      EXPECT_FLOAT_EQ(at[1] - started, 2.0f);
      EXPECT_TRUE(timer->isopen);  // idles open
    }
    timer->StopTimer();
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find(c.name), nullptr);
  }
}

TEST_F(TimerTest, TimersFollowTheTimeScale) {
  UpdateTimer* timer = UpdateTimer::CreateTimer("scaled");
  timer->StartTimer(1.0f, [&] { log.push_back("done"); }, nullptr);
  engine::Time::SetTimeScale(0.0f);
  Frames(10);
  EXPECT_TRUE(log.empty());
  // At double scale two frames of 0.25 s cover the full second; the ten frames at scale 0 added
  // nothing to it.
  engine::Time::SetTimeScale(2.0f);
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

}  // namespace
}  // namespace Corvane
