/*
 * Drives coroutines through a runner by hand, one UpdateCoroutine call per advance, and checks
 * when and in which order they resume. The helper coroutines write to a log or an int owned by the
 * test, so those locals must outlive each step that uses them. The tests cover the kinds of wait,
 * routines started or stopped along the way, a step that throws, and a routine whose owner is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/routines/CoroutineManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Custom::Tools::Coroutine {
namespace {

using Log = std::vector<std::string>;

enum class Yield { Frame, Seconds, Nothing };

// Yields one wait, then notes the advance at which it resumed.
Enumerator WaitOnce(Yield kind, float amount, const int* advance, int* resumedAt) {
  if (kind == Yield::Frame) co_yield WaitForFrame(static_cast<int>(amount));
  if (kind == Yield::Seconds) co_yield WaitForSeconds(amount);
  if (kind == Yield::Nothing) co_yield nullptr;
  *resumedAt = *advance;
}

// Notes each of its steps, `steps` times.
Enumerator Steps(std::string name, int steps, Log* log) {
  for (int i = 0; i < steps; ++i) {
    log->push_back(name + std::to_string(i));
    co_yield nullptr;
  }
}

Enumerator Spawner(CoroutineManager* runner, Log* log) {
  log->push_back("spawner");
  runner->Start(Steps("child", 1, log));
  co_yield nullptr;
}

Enumerator Thrower(Log* log) {
  log->push_back("thrower");
  throw std::runtime_error("step failed");
  // Never reached, but its presence makes the function a coroutine. Without it the exception would
  // leave the call to Thrower itself instead of the runner's step.
  co_return;
}

TEST(CoroutineManager, EachWaitKindResumesAtItsAdvance) {
  struct Case {
    Yield kind;
    float amount;
    int expectedAdvance;  // counted from the advance after the one that yielded
  };
  // Frame counts of 0 and below still wait one advance. The seconds rows fit 0.02 s per advance:
  // 0.15 / 0.02 = 7.5, so 8, and 0.1 gives 5; 1.0 is expected at 51, one more than the division
  // gives.
  const Case cases[] = {
      {Yield::Frame, 1, 1},       {Yield::Frame, 0, 1},         {Yield::Frame, -2, 1},
      {Yield::Frame, 3, 3},       {Yield::Seconds, 0.15f, 8},   {Yield::Seconds, 0.1f, 5},
      {Yield::Seconds, 1.0f, 51}, {Yield::Seconds, 0.0f, 1},    {Yield::Nothing, 0, 1},
  };
  for (const auto& c : cases) {
    CoroutineManager runner;
    int advance = 0;
    int resumedAt = -1;
    runner.Start(WaitOnce(c.kind, c.amount, &advance, &resumedAt));
    runner.UpdateCoroutine();  // first step: yields the wait
    // The routine reads `advance` while it is resumed, so the counter must move after the update.
    // The limit of 100 ends the loop for a wait that never finishes, which then fails with
    // resumedAt still -1.
    for (advance = 1; advance <= 100 && resumedAt < 0; ++advance) runner.UpdateCoroutine();
    EXPECT_EQ(resumedAt, c.expectedAdvance) << static_cast<int>(c.kind) << " " << c.amount;
    EXPECT_EQ(runner.Count(), 0u);
  }
}

TEST(CoroutineManager, AdvancesInStartOrderAndReachesRoutinesStartedDuringTheWalk) {
  CoroutineManager runner;
  Log log;
  runner.Start(Steps("a", 1, &log));
  runner.Start(Spawner(&runner, &log));
  runner.Start(Steps("b", 3, &log));
  runner.UpdateCoroutine();
  // The child joins the list behind "b" while the walk is under way, and still gets its first step
  // in that walk.
  EXPECT_EQ(log, (Log{"a0", "spawner", "b0", "child0"}));
  log.clear();
  runner.UpdateCoroutine();  // "a" ends here without holding back "b"
  EXPECT_EQ(log, (Log{"b1"}));
  EXPECT_EQ(runner.Count(), 1u);
}

TEST(CoroutineManager, StopDropsTheRoutineAtItsNextTurn) {
  CoroutineManager runner;
  Log log;
  auto a = runner.Start(Steps("a", 10, &log));
  auto b = runner.Start(Steps("b", 10, &log));
  // With zero steps it ends at its first advance and logs nothing, so the later Stop meets a
  // finished routine.
  auto ended = runner.Start(Steps("e", 0, &log));
  runner.UpdateCoroutine();
  a->Stop();
  runner.Stop(b);
  runner.Stop(b);      // twice: no further effect
  runner.Stop(ended);  // already over
  runner.Stop(nullptr);
  runner.UpdateCoroutine();
  runner.UpdateCoroutine();
  // Each routine logged its first step before the stops and nothing in the two updates after them.
  EXPECT_EQ(log, (Log{"a0", "b0"}));
  EXPECT_EQ(runner.Count(), 0u);
}

TEST(CoroutineManager, AFailingStepEndsTheWalkAndOnlyThatRoutine) {
  CoroutineManager runner;
  Log log;
  runner.Start(Steps("a", 3, &log));
  runner.Start(Thrower(&log));
  runner.Start(Steps("b", 3, &log));
  EXPECT_THROW(runner.UpdateCoroutine(), std::runtime_error);
  EXPECT_EQ(log, (Log{"a0", "thrower"}));
  runner.UpdateCoroutine();
  // The exception cut the first walk short, so "b" takes its first step here while "a" is already
  // at its second. The thrower is gone and does not throw again.
  EXPECT_EQ(log, (Log{"a0", "thrower", "a1", "b0"}));
  EXPECT_EQ(runner.Count(), 2u);
}

// A behaviour that runs a routine on the runner, the way match code does.
class Owner : public engine::Behaviour {
 public:
  CoroutineManager* runner = nullptr;
  Log* log = nullptr;
  bool stopOnDestroy = false;
  std::shared_ptr<Coroutine> routine;
  void Begin() { routine = runner->Start(Steps("owned", 100, log)); }

 protected:
  void OnDestroy() override {
    if (stopOnDestroy) routine->Stop();
  }
};

TEST(CoroutineManager, RoutinesOutliveTheirOwnerUnlessItStopsThem) {
  for (const bool stopOnDestroy : {false, true}) {
    engine::Engine engine;
    CoroutineManager runner;
    Log log;
    auto* owner = engine::GameObject::Create("owner")->AddComponent<Owner>();
    owner->runner = &runner;
    owner->log = &log;
    owner->stopOnDestroy = stopOnDestroy;
    owner->Begin();
    runner.UpdateCoroutine();
    engine::Object::Destroy(owner->GetGameObject());
    // OnDestroy has to have run by the end of this step, because the next update shows whether the
    // routine was stopped.
    engine.Step(0.02f);
    runner.UpdateCoroutine();
    // One entry comes from the update before the destruction; a routine that was not stopped adds
    // a second.
    EXPECT_EQ(log.size(), stopOnDestroy ? 1u : 2u);
    EXPECT_EQ(runner.Count(), stopOnDestroy ? 0u : 1u);
  }
}

}  // namespace
}  // namespace Custom::Tools::Coroutine
