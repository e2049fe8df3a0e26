/*
 * Drives AnimationState in fixed steps and compares the order and track time of its start and
 * complete events with hand-worked lists. The fixture's two state-wide listeners write to a log
 * that Take returns and empties, so a check covers just what happened since the last one. The
 * final test goes through a SkeletonGraphic in a running engine, to cover property reading, frame
 * time and Clear.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Asset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/tests/TestSupport.h"
#include "platform/skeletal2d/ArmatureComponent.h"
#include "platform/skeletal2d/Skeletal2dTypes.h"
#include "platform/skeletal2d/SkeletonGraphic.h"

namespace skeletal2d {
namespace {

using ::testing::HasSubstr;
using Log = std::vector<std::string>;

class AnimationStateTest : public ::testing::Test {
 protected:
  AnimationStateTest() {
    // The time is read when the listener runs, after the update has advanced the entry, so a first
    // step of 0.25 logs a start at 0.25, not 0.
    state.start.Add([this](TrackEntry& e) { log.push_back(fmt::format("start {} {:.2f}", e.Animation(), e.TrackTime())); });
    state.complete.Add([this](TrackEntry& e) { log.push_back(fmt::format("complete {} {:.2f}", e.Animation(), e.TrackTime())); });
  }
  void Updates(int count, float dt = 0.25f) {
    for (int i = 0; i < count; ++i) state.Update(dt);
  }
  Log Take() { return std::exchange(log, {}); }

  std::shared_ptr<AnimationSet> data = std::make_shared<AnimationSet>(
      "Hero", std::vector<AnimationData>{{"idle", 1.0f}, {"jump", 0.5f}, {"win", 0.75f}});
  AnimationState state{data};
  Log log;
};

TEST_F(AnimationStateTest, CompleteFiresOncePerLoopAndOnceForAOneShot) {
  TrackEntry* idle = state.SetAnimation(0, "idle", true);
  ASSERT_NE(idle, nullptr);
  int entryCompletes = 0;
  idle->complete.Add([&](TrackEntry&) { ++entryCompletes; });
  Updates(14, 0.25f);  // 3.5 s
  EXPECT_EQ(Take(), (Log{"start idle 0.25", "complete idle 1.00", "complete idle 2.00", "complete idle 3.00"}));
  EXPECT_EQ(entryCompletes, 3);
  // Going from 3.5 s to 5.5 s passes the loop ends at 4 and 5. Both events run after the whole
  // advance, hence 5.50 twice.
  state.Update(2.0f);  // one update across two loop ends
  EXPECT_EQ(Take(), (Log{"complete idle 5.50", "complete idle 5.50"}));

  // Takes idle off its track, or its further loops would show up among jump's events.
  state.ClearTrack(0);
  TrackEntry* jump = state.SetAnimation(1, "jump", false);
  Updates(4);
  EXPECT_EQ(Take(), (Log{"start jump 0.25", "complete jump 0.50"}));
  EXPECT_TRUE(jump->IsComplete());
  EXPECT_EQ(state.GetCurrent(1), jump);  // holds its last frame
}

TEST_F(AnimationStateTest, QueuedEntriesStartWhereTheirDelayPutsThem) {
  struct Case {
    const char* name;
    bool firstLoops;
    float delay;
    float firstPlayed;  // seconds into the first entry when the second is queued
    float startsAt;     // in the first entry's time
  };
  // With the 1 s idle first, a delay of 0 means the end of a one-shot, and a negative one counts
  // back from there: 1 - 0.25 = 0.75. On a loop 1.5 s in, 0 means the next loop end, 2. A positive
  // delay counts from the first entry's start, so 0.5 stays 0.5.
  const Case cases[] = {
      {"after a one-shot", false, 0.0f, 0.0f, 1.0f},
      {"overlapping its end", false, -0.25f, 0.0f, 0.75f},
      {"after the loop in progress", true, 0.0f, 1.5f, 2.0f},
      {"a delay from its start", true, 0.5f, 0.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimationState s{data};
    Log events;
    s.start.Add([&](TrackEntry& e) { events.push_back(fmt::format("start {}", e.Animation())); });
    TrackEntry* first = s.SetAnimation(0, "idle", c.firstLoops);
    s.Update(c.firstPlayed);
    TrackEntry* second = s.AddAnimation(0, "jump", false, c.delay);
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->Delay(), c.startsAt);
    // Stops 0.1 s short of the handover: in the third case 2 - 1.5 - 0.1 = 0.4 brings idle to 1.9.
    s.Update(c.startsAt - c.firstPlayed - 0.1f);
    EXPECT_EQ(s.GetCurrent(0), first);
    s.Update(0.2f);  // takes over inside this update and plays the rest of it
    EXPECT_EQ(s.GetCurrent(0), second);
    EXPECT_NEAR(second->TrackTime(), 0.1f, 1e-5f);
    EXPECT_EQ(events, (Log{"start idle", "start jump"}));
  }

  // On an empty track the entry waits its delay before it starts.
  TrackEntry* win = state.AddAnimation(2, "win", false, 0.5f);
  Updates(1);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(win->Started());
  // The first of these updates uses up the 0.5 s wait with nothing left over, so the start is
  // logged at 0.00.
  Updates(2);
  EXPECT_EQ(Take(), Log{"start win 0.00"});
}

TEST_F(AnimationStateTest, OneShotCompletesBeforeTheNextStartsAndListenersMayChangeTheState) {
  state.SetAnimation(0, "jump", false);
  TrackEntry* next = state.AddAnimation(0, "win", true, 0.0f);
  int starts = 0;
  next->start.Add([&](TrackEntry&) { ++starts; });
  // A completion callback that unsubscribes itself, as the scripts' one-shot callbacks do.
  int once = 0;
  // Captured by reference, because Add returns the id only after the lambda has been built.
  CallbackList<TrackEntry&>::Id id = 0;
  id = state.complete.Add([&](TrackEntry&) {
    ++once;
    state.complete.Remove(id);
  });
  Updates(2);
  EXPECT_EQ(Take(), (Log{"start jump 0.25", "complete jump 0.50", "start win 0.00"}));
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(once, 1);
  Updates(3);
  EXPECT_EQ(Take(), Log{"complete win 0.75"});
  EXPECT_EQ(once, 1);

  // A listener replacing the animation of the track it was told about.
  state.complete.Add([&](TrackEntry& e) {
    if (e.Animation() == "win") state.SetAnimation(0, "idle", false);
  });
  // win stands at 0.75, so the third update reaches its loop end at 1.5. The idle set by the
  // listener then starts in the fourth update, not in the one being dispatched.
  Updates(4);
  EXPECT_EQ(Take(), (Log{"complete win 1.50", "start idle 0.25"}));
  EXPECT_EQ(state.GetCurrent(0)->Animation(), "idle");
}

TEST(SkeletonGraphic, AdvancesByFrameTimeAndClearsToANewState) {
  engine::Engine engine;
  engine::testing_support::LogCapture capture;
  engine::Resources::Add("Spine/Coin", std::make_shared<AnimationSet>("Coin", std::vector<AnimationData>{{"fly", 1.0f}}));
  RegisterComponentTypes();
  engine::PrefabNode node;
  node.name = "Coin";
  node.components = {{"SkeletonGraphic", {{"skeletonData", "Spine/Coin"}, {"timeScale", "2"}}}, {"ArmatureComponent", {}}};
  engine::GameObject* coin = engine::Prefab("Coin", node).Instantiate();
  EXPECT_NE(coin->GetComponent<ArmatureComponent>(), nullptr);
  auto* graphic = coin->GetComponent<SkeletonGraphic>();
  ASSERT_NE(graphic, nullptr);
  ASSERT_NE(graphic->SkeletonData(), nullptr);

  // The reference outlives Clear, which resets this same object in place.
  AnimationState& state = graphic->GetAnimationState();
  int completes = 0;
  state.complete.Add([&](TrackEntry&) { ++completes; });
  ASSERT_NE(state.SetAnimation(0, "fly", false), nullptr);
  for (int i = 0; i < 2; ++i) engine.Step(0.25f);
  EXPECT_EQ(completes, 1);  // 1 s of animation at double speed

  EXPECT_EQ(state.SetAnimation(0, "walk", true), nullptr);
  EXPECT_THAT(capture.Text(), HasSubstr("skeleton animation \"walk\" on track 0 cannot be set"));
  EXPECT_EQ(state.SetAnimation(-1, "fly", true), nullptr);

  // The skeleton data is kept, so "fly" can be set again without loading it.
  graphic->Clear();
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  state.SetAnimation(0, "fly", false);
  for (int i = 0; i < 2; ++i) engine.Step(0.25f);
  EXPECT_EQ(completes, 1);  // the old listener went with the old state
  // Shows that "fly" did play through, so the unchanged count comes from the dropped listener.
  EXPECT_TRUE(state.GetCurrent(0)->IsComplete());
}

}  // namespace
}  // namespace skeletal2d
