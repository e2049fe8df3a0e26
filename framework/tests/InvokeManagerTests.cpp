/*
 * Steps a real engine to check when delayed calls run, in what order and with which object. Each
 * test queues actions with InvokeFunction, advances time with Frames, then compares what the
 * actions captured and PendingCount. Nothing runs until a frame is stepped, so the expectations
 * depend on the number and length of the steps.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/routines/InvokeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Corvane {
namespace {

class InvokeManagerTest : public ::testing::Test {
 protected:
  // The default step of 0.25 is exact in binary, so two frames add up to precisely 0.5 and a call
  // with that delay falls due on the second.
  void Frames(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  engine::Engine engine;
  InvokeManager* invoke = engine::GameObject::Create("GameManager")->AddComponent<InvokeManager>();
  std::vector<std::string> log;
};

TEST_F(InvokeManagerTest, CallsFallDueInScheduleOrderAtTheNextUpdateAtTheEarliest) {
  EXPECT_EQ(InvokeManager::Instance(), invoke);
  auto* target = engine::GameObject::Create("target");
  engine::GameObject* seen = nullptr;
  invoke->InvokeFunction(0.5f, [&](engine::GameObject*) { log.push_back("late"); }, nullptr);
  invoke->InvokeFunction(0.0f, [&](engine::GameObject* o) {
    seen = o;
    log.push_back("now");
    // Scheduled from an action: counted down in the same walk.
    invoke->InvokeFunction(-1.0f, [&](engine::GameObject*) { log.push_back("nested"); }, nullptr);
  }, target);
  invoke->InvokeFunction(0.25f, [&](engine::GameObject*) { log.push_back("quarter"); }, nullptr);
  EXPECT_TRUE(log.empty());  // never at once
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"now", "quarter", "nested"}));
  EXPECT_EQ(seen, target);
  Frames(1);
  EXPECT_EQ(log.back(), "late");
  EXPECT_EQ(invoke->PendingCount(), 0u);
}

TEST_F(InvokeManagerTest, TimeScaleHoldsAndDestroyedObjectsArriveAsNull) {
  auto* target = engine::GameObject::Create("target");
  // Starts as the target, so the null at the end proves that the call ran rather than being
  // dropped with the object.
  engine::GameObject* seen = target;
  invoke->InvokeFunction(0.5f, [&](engine::GameObject* o) { seen = o; }, target);
  engine::Time::SetTimeScale(0.0f);
  // Eight frames of 0.25 make 2 seconds, four times the delay, yet at scale 0 none of it counts
  // down.
  Frames(8);
  EXPECT_EQ(invoke->PendingCount(), 1u);
  engine::Object::Destroy(target);
  engine::Time::SetTimeScale(1.0f);
  Frames(2);
  EXPECT_EQ(seen, nullptr);
}

TEST_F(InvokeManagerTest, AFailingCallIsDroppedAndTheOthersStillRun) {
  int failures = 0;
  invoke->InvokeFunction(0.0f, [&](engine::GameObject*) {
    ++failures;
    throw std::runtime_error("action failed");
  }, nullptr);
  invoke->InvokeFunction(0.0f, [&](engine::GameObject*) { log.push_back("after"); }, nullptr);
  invoke->InvokeFunction(0.0f, nullptr, nullptr);  // refused
  // Three frames, because a failing call that stayed queued would raise failures to 3.
  Frames(3);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"after"}));
  EXPECT_EQ(invoke->PendingCount(), 0u);
}

}  // namespace
}  // namespace Corvane
