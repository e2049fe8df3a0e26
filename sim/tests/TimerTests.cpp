#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <vector>

#include "platform/simfw/frame/Frame.h"
#include "sim/match/Timer.h"
#include "sim/match/TimerManager.h"
#include "sim/setup/ComponentSetup.h"
#include "sim/tests/FrameRewinds.h"

namespace {

using Sim::GameTimerEnum;
using Sim::SimFixed;
using Sim::SlotTimer;
using Sim::Timer;
using Sim::TimerName;

constexpr TimerName kAutoPickBall0 = TimerName::ForSlot(SlotTimer::AutoPickBall, 0);
constexpr TimerName kFootBallRight3 = TimerName::ForSlot(SlotTimer::FootBallRight, 3);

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

// The frame keeps the integer (and so does every recorded checksum): match timers by their enumerator,
// per-slot families at hundreds plus the slot, the tackle lock at 1200.
TEST(TimerName, KeepsTheIntegersTheFrameStores) {
  static_assert(TimerName(GameTimerEnum::StartGameTime).Value() == 0);
  static_assert(TimerName(GameTimerEnum::ToHalfOverWaitTime).Value() == 6);
  static_assert(TimerName::ForSlot(SlotTimer::TacklesPower, 0).Value() == 100);
  static_assert(TimerName::ForSlot(SlotTimer::GiveMeBallCD, 3).Value() == 703);
  static_assert(TimerName::ForSlot(SlotTimer::OnePassBallCD, 19).Value() == 919);
  static_assert(TimerName::ForSlot(SlotTimer::AutoPickBall, 19).Value() == 1519);
  static_assert(TimerName::CanNotTackle().Value() == 1200);
}

// Find trusts a memo for one name only: every name a match can make has a memo number of its own
// below kMemos, and a slot outside 0..19 has none (its integer is another family's).
TEST(TimerName, GivesEveryMatchNameItsOwnMemo) {
  std::vector<TimerName> names{TimerName::CanNotTackle()};
  for (int timer = 0; timer <= static_cast<int>(GameTimerEnum::ToHalfOverWaitTime); ++timer) {
    names.emplace_back(static_cast<GameTimerEnum>(timer));
  }
  for (const SlotTimer family :
       {SlotTimer::TacklesPower, SlotTimer::TrackBallPowerResume, SlotTimer::TrackBallPowerNeed,
        SlotTimer::RunPowerResume, SlotTimer::RunNeedPower, SlotTimer::GrabBallCD, SlotTimer::GiveMeBallCD,
        SlotTimer::OnePassBallCD, SlotTimer::FootBallRight, SlotTimer::HoldBallRunNeedPower,
        SlotTimer::PenaltyZoneTimeOut, SlotTimer::PenaltyZoneCountdown, SlotTimer::AutoPickBall}) {
    for (int slot = 0; slot < simfw::kMaxPlayers; ++slot) names.push_back(TimerName::ForSlot(family, slot));
    EXPECT_EQ(TimerName::ForSlot(family, -1).Memo(), TimerName::kNoMemo);
    EXPECT_EQ(TimerName::ForSlot(family, 100).Memo(), TimerName::kNoMemo);
  }
  std::vector<bool> taken(TimerName::kMemos, false);
  for (const TimerName name : names) {
    ASSERT_LT(name.Memo(), TimerName::kMemos) << name.Value();
    EXPECT_FALSE(taken[name.Memo()]) << name.Value();
    taken[name.Memo()] = true;
  }
  for (int slot = 0; slot < simfw::kMaxPlayers; ++slot) {  // and every slot's set memo is its own too
    ASSERT_LT(TimerName::SlotSetMemo(slot), TimerName::kMemos) << slot;
    EXPECT_FALSE(taken[TimerName::SlotSetMemo(slot)]) << slot;
    taken[TimerName::SlotSetMemo(slot)] = true;
  }
  EXPECT_EQ(TimerName::SlotSetMemo(-1), TimerName::kNoMemo);
  EXPECT_EQ(TimerName::SlotSetMemo(simfw::kMaxPlayers), TimerName::kNoMemo);
  EXPECT_EQ(TimerName(static_cast<GameTimerEnum>(7)).Memo(), TimerName::kNoMemo);
}

TEST_F(TimerManager, TicksAtItsEndTimeWithPausesAddedBack) {
  Manager().AddTimer(frame_, GameTimerEnum::GameTime, SimFixed::FromInt(3));
  At(100);  // 10.0 s
  Manager().StartTimer(frame_, GameTimerEnum::GameTime);
  At(110);  // 11.0 s
  Manager().PauseTimer(frame_, GameTimerEnum::GameTime);
  At(120);  // 12.0 s: paused 1 s so far, counted in the total until resumed
  EXPECT_EQ(Manager().GetTotalTime(frame_, GameTimerEnum::GameTime), SimFixed{6554 * 20});
  At(125);
  Manager().ResumeTimer(frame_, GameTimerEnum::GameTime);
  EXPECT_EQ(Manager().GetTotalTime(frame_, GameTimerEnum::GameTime), SimFixed{6554 * 10});
  struct Probe {
    std::int32_t tick;
    bool ticks;
  };
  for (const Probe probe : {Probe{129, false}, Probe{144, false}, Probe{145, true}, Probe{160, true}}) {
    At(probe.tick);
    EXPECT_EQ(Manager().IsTick(frame_, GameTimerEnum::GameTime), probe.ticks) << "tick " << probe.tick;
  }
  Manager().StopTimer(frame_, GameTimerEnum::GameTime);
  EXPECT_FALSE(Manager().IsTick(frame_, GameTimerEnum::GameTime));
  EXPECT_EQ(Manager().GetTotalTime(frame_, GameTimerEnum::GameTime), SimFixed::FromInt(-1));
}

TEST_F(TimerManager, StartDoesNotRestartButRestartAndSetTickTimeDo) {
  Manager().AddTimer(frame_, kAutoPickBall0, SimFixed::FromInt(1));
  At(0);
  Manager().StartTimer(frame_, kAutoPickBall0);
  At(5);
  Manager().StartTimer(frame_, kAutoPickBall0);  // already running: unchanged
  At(10);
  EXPECT_TRUE(Manager().IsTick(frame_, kAutoPickBall0));
  Manager().RestartTimer(frame_, kAutoPickBall0);
  EXPECT_FALSE(Manager().IsTick(frame_, kAutoPickBall0));
  Manager().SetTickTime(frame_, SimFixed::FromInt(2), kAutoPickBall0);  // leaves it stopped
  At(40);
  EXPECT_FALSE(Manager().IsRun(frame_, kAutoPickBall0));
  EXPECT_FALSE(Manager().IsTick(frame_, kAutoPickBall0));
  Manager().StartTimer(frame_, kAutoPickBall0);
  At(60);
  EXPECT_TRUE(Manager().IsTick(frame_, kAutoPickBall0));
}

TEST_F(TimerManager, UnknownNamesDoNothingAndNamesStayUnique) {
  Timer* first = Manager().AddTimer(frame_, TimerName::CanNotTackle(), SimFixed::FromInt(1));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Manager().AddTimer(frame_, TimerName::CanNotTackle(), SimFixed::FromInt(9)), nullptr);
  EXPECT_EQ(Manager().Find(frame_, TimerName::CanNotTackle())->tickTime, SimFixed::FromInt(1));
  Manager().StartTimer(frame_, kFootBallRight3);
  Manager().SetTickTime(frame_, SimFixed::FromInt(1), kFootBallRight3);
  EXPECT_FALSE(Manager().IsRun(frame_, kFootBallRight3));
  EXPECT_FALSE(Manager().IsTick(frame_, kFootBallRight3));
  EXPECT_EQ(Manager().GetTotalTime(frame_, kFootBallRight3), SimFixed::FromInt(-1));
  EXPECT_EQ(frame_.ComponentCount<Timer>(), 1U);
}

// Find remembers what it found outside the frame; whatever happens to the frame in between (timers
// added, the dictionary reset, timer entities destroyed and their slots reused, rollbacks to an
// older copy, restores of older bytes), it answers as the dictionary and the entity table do; so
// does FindSlotSet, whether its names were just found one by one or not, and when another set of
// families of the same slot was found last.
TEST_F(TimerManager, FindAnswersAsTheDictionaryThroughEveryChange) {
  const std::array names{TimerName(GameTimerEnum::GameTime),
                         TimerName(GameTimerEnum::OpenBallTime),
                         TimerName::CanNotTackle(),
                         TimerName::ForSlot(SlotTimer::RunNeedPower, 0),
                         TimerName::ForSlot(SlotTimer::GrabBallCD, 19),
                         TimerName::ForSlot(SlotTimer::AutoPickBall, 25)};  // past the memo slots
  // Slot 1's timers, found only through the two sets that share the slot's set memo.
  constexpr int kSetSlot = 1;
  const std::array<std::array<SlotTimer, 2>, 2> sets{
      {{SlotTimer::RunNeedPower, SlotTimer::GrabBallCD}, {SlotTimer::GrabBallCD, SlotTimer::AutoPickBall}}};
  const std::array changed{names[0],
                           names[3],
                           names[5],
                           TimerName::ForSlot(SlotTimer::RunNeedPower, kSetSlot),
                           TimerName::ForSlot(SlotTimer::GrabBallCD, kSetSlot),
                           TimerName::ForSlot(SlotTimer::AutoPickBall, kSetSlot)};
  const auto plain = [this](TimerName name) -> Timer* {
    const Sim::TimerManager* manager = frame_.GetSingleton<Sim::TimerManager>();
    if (manager == nullptr || !manager->timerDic.IsAllocated()) return nullptr;
    const simfw::EntityHandle* entity = frame_.ResolveDictionary(manager->timerDic).TryGet(name.Value());
    return entity == nullptr ? nullptr : frame_.GetComponent<Timer>(*entity);
  };
  Sim::Testing::FrameRewinds rewinds(frame_);
  std::vector<simfw::EntityHandle> others;
  std::mt19937_64 random(23);
  for (int step = 0; step < 4000; ++step) {
    const TimerName name = changed[random() % changed.size()];
    switch (random() % 10) {
      case 0:
      case 1:
        Manager().AddTimer(frame_, name, SimFixed::FromInt(1));
        break;
      case 2:
        if (random() % 8 == 0) Manager().Init(frame_);
        break;
      case 3:
        if (const simfw::EntityHandle* entity =
                frame_.ResolveDictionary(Manager().timerDic).TryGet(name.Value())) {
          frame_.DestroyEntity(*entity);
        }
        break;
      case 4:
        others.push_back(frame_.CreateEntity());
        break;
      case 5:
        if (!others.empty()) {
          frame_.DestroyEntity(others.back());
          others.pop_back();
        }
        break;
      case 6:
        rewinds.CopyOrRollBack(random() % 2 == 0);
        break;
      case 7:
        rewinds.SnapshotOrRestore(random() % 2 == 0);
        break;
      default:
        break;
    }
    const bool setsFirst = random() % 2 == 0;
    const std::size_t firstSet = random() % 2;
    const auto probeSets = [&] {
      for (std::size_t which : {firstSet, 1 - firstSet}) {
        std::array<Timer*, 2> found{};
        Manager().FindSlotSet(frame_, kSetSlot, sets[which], found);
        for (std::size_t i = 0; i < found.size(); ++i) {
          ASSERT_EQ(found[i], plain(TimerName::ForSlot(sets[which][i], kSetSlot)))
              << "step " << step << " set " << which << " family " << static_cast<int>(sets[which][i]);
        }
      }
    };
    if (setsFirst) probeSets();
    for (const TimerName probe : names) {
      ASSERT_EQ(Manager().Find(frame_, probe), plain(probe)) << "step " << step << " name " << probe.Value();
    }
    if (!setsFirst) probeSets();
  }
}

// GetInstance, which remembers the singleton, answers as the frame does through every change that can
// move it or take it away: other entities coming and going, the singleton's own entity going and a
// new one coming, rollbacks and restores.
TEST_F(TimerManager, GetInstanceAnswersAsTheFrameThroughEveryChange) {
  Sim::Testing::FrameRewinds rewinds(frame_);
  std::vector<simfw::EntityHandle> others;
  std::mt19937_64 random(29);
  const std::array<std::function<void()>, 5> changes{
      [&] { others.push_back(frame_.CreateEntity()); },
      [&] {
        if (others.empty()) return;
        frame_.DestroyEntity(others.back());
        others.pop_back();
      },
      [&] {
        const simfw::EntityHandle holder = frame_.GetSingletonEntity<Sim::TimerManager>();
        if (holder.IsNone()) {
          frame_.AddComponent(frame_.CreateEntity(), Sim::TimerManager{});
        } else {
          frame_.DestroyEntity(holder);
        }
      },
      [&] { rewinds.CopyOrRollBack(random() % 2 == 0); },
      [&] { rewinds.SnapshotOrRestore(random() % 2 == 0); },
  };
  for (int step = 0; step < 600; ++step) {
    changes[random() % changes.size()]();
    ASSERT_EQ(Sim::TimerManager::GetInstance(frame_), frame_.GetSingleton<Sim::TimerManager>())
        << "step " << step;
  }
}

}  // namespace
