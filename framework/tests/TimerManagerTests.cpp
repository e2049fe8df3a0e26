#include <gtest/gtest.h>

#include <memory>

#include "framework/routines/TimerManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Corvane {
namespace {

struct Counter : ITimerBehaviour {
  int calls = 0;
  void TimerUpdate() override { ++calls; }
};

class TimerManagerTest : public ::testing::Test {
 protected:
  void Frames(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  engine::Engine engine;
  TimerManager* ticker = engine::GameObject::Create("GameManager")->AddComponent<TimerManager>();
  Counter a, b;
  std::shared_ptr<TimerInfo> infoA = std::make_shared<TimerInfo>("A", &a);
  std::shared_ptr<TimerInfo> infoB = std::make_shared<TimerInfo>("B", &b);
};

TEST_F(TimerManagerTest, TicksAtItsFirstFrameThenEveryInterval) {
  ticker->AddTimerEvent(infoA);
  ticker->AddTimerEvent(infoA);  // listed once
  Frames(1);                     // first frame: started with the 1 s setting, ticked at once
  EXPECT_EQ(ticker->Interval(), 1.0f);
  EXPECT_EQ(a.calls, 1);
  Frames(4);
  EXPECT_EQ(a.calls, 2);
  EXPECT_EQ(infoA->tick, 2);
  ticker->StopTimer();
  Frames(8);
  EXPECT_EQ(a.calls, 2);
  ticker->StartTimer(0.0f);  // refused
  Frames(8);
  EXPECT_EQ(a.calls, 2);
}

TEST_F(TimerManagerTest, StopResumeAndRemoveAtTheNextTick) {
  Frames(1);  // past its own start
  ticker->AddTimerEvent(infoA);
  ticker->AddTimerEvent(infoB);
  ticker->StartTimer(0.5f);
  EXPECT_EQ(a.calls, 1);
  ticker->StopTimerEvent(infoB);
  ticker->RemoveTimerEvent(infoA);
  ticker->ResumeTimerEvent(infoA);  // does not undo the removal
  Frames(2);
  EXPECT_EQ(a.calls, 1);
  ticker->ResumeTimerEvent(infoB);
  Frames(2);
  EXPECT_EQ(b.calls, 2);
  EXPECT_EQ(infoB->tick, 2);  // counting on from before the stop
  ticker->AddTimerEvent(std::make_shared<TimerInfo>("none", nullptr));  // skipped, the others go on
  Frames(2);
  EXPECT_EQ(b.calls, 3);
  EXPECT_EQ(a.calls, 1);
}

}  // namespace
}  // namespace Corvane
