#include <gtest/gtest.h>

#include "platform/simfw/frame/Frame.h"
#include "sim/match/Timer.h"
#include "sim/match/TimerManager.h"
#include "sim/setup/ComponentSetup.h"

namespace {

using Sim::SimFixed;
using Sim::Timer;

// A frame at 10 ticks per second with a TimerManager singleton.
class TimerManager : public ::testing::Test {
 protected:
  TimerManager() : layout_(MakeRegistry(registry_), Sim::MatchFrameConfig()), frame_(layout_, registry_) {
    frame_.Globals().tickLength = SimFixed{6554};  // 0.1 s
    manager_ = frame_.AddComponent(frame_.CreateEntity(), Sim::TimerManager{});
    manager_->Init(frame_);
  }
  static simfw::ComponentRegistry& MakeRegistry(simfw::ComponentRegistry& registry) {
    Sim::RegisterComponents(registry);
    return registry;
  }
  void At(std::int32_t tick) { frame_.Globals().tick = tick; }
  Sim::TimerManager& Manager() { return *frame_.GetSingleton<Sim::TimerManager>(); }

  simfw::ComponentRegistry registry_;
  simfw::FrameLayout layout_;
  simfw::Frame frame_;
  Sim::TimerManager* manager_ = nullptr;
};

TEST_F(TimerManager, TicksAtItsEndTimeWithPausesAddedBack) {
  Manager().AddTimer(frame_, 2, SimFixed::FromInt(3));
  At(100);  // 10.0 s
  Manager().StartTimer(frame_, 2);
  At(110);  // 11.0 s
  Manager().PauseTimer(frame_, 2);
  At(120);  // 12.0 s: paused 1 s so far, counted in the total until resumed
  EXPECT_EQ(Manager().GetTotalTime(frame_, 2), SimFixed{6554 * 20});
  At(125);
  Manager().ResumeTimer(frame_, 2);
  EXPECT_EQ(Manager().GetTotalTime(frame_, 2), SimFixed{6554 * 10});
  struct Probe {
    std::int32_t tick;
    bool ticks;
  };
  for (const Probe probe : {Probe{129, false}, Probe{144, false}, Probe{145, true}, Probe{160, true}}) {
    At(probe.tick);
    EXPECT_EQ(Manager().IsTick(frame_, 2), probe.ticks) << "tick " << probe.tick;
  }
  Manager().StopTimer(frame_, 2);
  EXPECT_FALSE(Manager().IsTick(frame_, 2));
  EXPECT_EQ(Manager().GetTotalTime(frame_, 2), SimFixed::FromInt(-1));
}

TEST_F(TimerManager, StartDoesNotRestartButRestartAndSetTickTimeDo) {
  Manager().AddTimer(frame_, 1500, SimFixed::FromInt(1));
  At(0);
  Manager().StartTimer(frame_, 1500);
  At(5);
  Manager().StartTimer(frame_, 1500);  // already running: unchanged
  At(10);
  EXPECT_TRUE(Manager().IsTick(frame_, 1500));
  Manager().RestartTimer(frame_, 1500);
  EXPECT_FALSE(Manager().IsTick(frame_, 1500));
  Manager().SetTickTime(frame_, SimFixed::FromInt(2), 1500);  // leaves it stopped
  At(40);
  EXPECT_FALSE(Manager().IsRun(frame_, 1500));
  EXPECT_FALSE(Manager().IsTick(frame_, 1500));
  Manager().StartTimer(frame_, 1500);
  At(60);
  EXPECT_TRUE(Manager().IsTick(frame_, 1500));
}

TEST_F(TimerManager, UnknownNamesDoNothingAndNamesStayUnique) {
  Timer* first = Manager().AddTimer(frame_, 7, SimFixed::FromInt(1));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Manager().AddTimer(frame_, 7, SimFixed::FromInt(9)), nullptr);
  EXPECT_EQ(Manager().Find(frame_, 7)->tickTime, SimFixed::FromInt(1));
  Manager().StartTimer(frame_, 1003);
  Manager().SetTickTime(frame_, SimFixed::FromInt(1), 1003);
  EXPECT_FALSE(Manager().IsRun(frame_, 1003));
  EXPECT_FALSE(Manager().IsTick(frame_, 1003));
  EXPECT_EQ(Manager().GetTotalTime(frame_, 1003), SimFixed::FromInt(-1));
  EXPECT_EQ(frame_.ComponentCount<Timer>(), 1U);
}

}  // namespace
